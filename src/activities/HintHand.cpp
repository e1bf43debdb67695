// Hiding the hint hand once its tool is picked up.
#include "activities/HintHand.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/input/Input.h"
#include "shell/Required.h"

SALON_COMPONENT(HintHand);

void HintHand::fields(engine::Fields& f) {
  f("tool", tool);
}

void HintHand::Update() {
  engine::GameObject& target = required(tool, "tool");
  engine::GameObject* pressed = engine::Input::current().pressedWorld();
  if (pressed == &target) gameObject().setActive(false);
}
