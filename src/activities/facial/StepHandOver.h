// A control that moves the level on from a step the player finishes by tapping (the nose):
// its `HandOver` shows the next step's objects and hides the finished ones.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class StepHandOver : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> show;
  std::vector<engine::Ref<engine::GameObject>> hide;

  void HandOver();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;
};
