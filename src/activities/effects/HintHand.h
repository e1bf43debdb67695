// A pointing hand that shows a young player which tool to pick up first; it goes away for
// good the first time the tool is pressed. Its motion is scene data (a TweenAnimation).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class HintHand : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tool;

  void fields(engine::Fields& f) override;

 protected:
  void Update() override;
};
