// The bob is one-way: long looks cannot be revealed over short hair. Once the hair shows the
// cut look, the tools whose looks need long hair shrink out of the tray.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class CutRetiresTools : public engine::Behaviour {
 public:
  // The hair as drawn everywhere (the tools' `_oldHair`).
  engine::Ref<engine::SpriteRenderer> hair;
  engine::SpriteAsset cutLook;
  std::vector<engine::Ref<engine::GameObject>> tools;

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

  // The end of the shrink: the retired tools leave the scene's play.
  void PutAway();

 protected:
  void Update() override;

 private:
  bool retired_ = false;
};
