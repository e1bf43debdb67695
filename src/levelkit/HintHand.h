// A pointing hand that shows a young player where to start; it goes away for good at the
// player's first real move. Its motion is scene data (a TweenAnimation). Two ways to go:
// - `spotTag` set: at the first counted contact of any tool, that is once any spot with that
//   tag shows its mask (the spots are found once, at start);
// - otherwise: the first time `tool` is pressed.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class SpriteMask;
}  // namespace engine

class HintHand : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tool;
  std::string spotTag;

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::SpriteMask>> spots_;
};
