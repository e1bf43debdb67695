// Hiding the hint hand once its tool is picked up.
#include "activities/effects/HintHand.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/input/Input.h"

// Polls every frame for the signal that ends the hint, then deactivates its own object. Start()
// gathers the masks that Update() watches, and fails if a tag is set but matches nothing, since
// the hand could then never go away.
SALON_COMPONENT(HintHand);

void HintHand::fields(engine::Fields& f) {
  f("tool", tool);
}

void HintHand::Update() {
  engine::GameObject& target = required(tool, "tool");
  engine::GameObject* pressed = engine::Input::current().pressedWorld();
  if (pressed == &target) gameObject().setActive(false);
}
