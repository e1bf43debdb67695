// Shows a hint hand the first time a collider is switched on: the colour bottle's hand
// waits until its cap is off and the bottle can really be picked up.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class HintWhenReady : public engine::Behaviour {
 public:
  engine::Ref<engine::Collider2D> ready;
  engine::Ref<engine::GameObject> hand;

  void fields(engine::Fields& f) override;

 protected:
  void Update() override;

 private:
  bool shown_ = false;
};
