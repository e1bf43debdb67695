// The spinner of the loading screens.
#include "shell/Z.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"

SALON_COMPONENT(Z);

void Z::fields(engine::Fields& f) {
  f("speed", speed);
  f("multiple", multiple);
}

void Z::Update() {
  speed -= engine::Time::deltaTime() * multiple;
  // Set, not added, so the angle never drifts from `speed`.
  transform().setEulerAngles({0, 0, speed});
}
