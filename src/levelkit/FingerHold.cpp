// The finger's hold, as the input system keeps it.
#include "levelkit/FingerHold.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"

namespace finger_hold {

bool holds(const engine::GameObject& tool) {
  return engine::Input::current().pressedWorld() == &tool;
}

}  // namespace finger_hold
