// Constant spin by a repeating delayed call.
#include "levelkit/rotation.h"

#include "engine/Registry.h"
#include "engine/Transform.h"

// Enabling schedules Rotate by name and disabling cancels it, as clickOn and clickOff do on
// demand.
SALON_COMPONENT(rotation);

namespace {
constexpr float kStepPeriod = 0.0167f;
}

void rotation::OnEnable() {
  invokeRepeating("Rotate", 0, kStepPeriod);
}

void rotation::OnDisable() {
  cancelInvoke("Rotate");
}

void rotation::clickOn() {
  invokeRepeating("Rotate", 0, kStepPeriod);
}

void rotation::clickOff() {
  cancelInvoke("Rotate");
}

void rotation::Rotate() {
  engine::Transform& t = transform();
  // The turn is per step, not scaled by frame time: zRotation 3 gives about 180 degrees a second.
  t.setLocalEulerAngles(t.localEulerAngles() + engine::Vec3{xRotation, yRotation, zRotation});
}
