// The head's sway.
#include "activities/facial/headEffect.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

// Start puts the head at one end of its sway and leaves the rest to an endless tween.
SALON_COMPONENT(headEffect);

namespace {
constexpr float kSwayDegrees = 1.f;
constexpr float kSwaySeconds = 0.7f;
}  // namespace

void headEffect::Start() {
  engine::Vec3 e = transform().localEulerAngles();
  // Taken from the placed angle, while the tween's target is absolute: z = 0 gives -1 to 1.
  e.z -= kSwayDegrees;
  transform().setLocalEulerAngles(e);
  engine::Tween::rotateLocal(gameObject(), {e.x, e.y, kSwayDegrees}, kSwaySeconds)
      .ease(engine::Ease::Linear)
      .loop(engine::Loop::PingPong);
}
