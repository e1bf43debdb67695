// Rotation tween played before the first frame.
#include "levelkit/RotateTweenHelper.h"

#include "engine/Registry.h"
#include "engine/tween/Tween.h"

// Turns the scene's settings into a single rotation tween at start, with no work left for later
// frames.
SALON_COMPONENT(RotateTweenHelper);

void RotateTweenHelper::fields(engine::Fields& f) {
  f("EaseType", EaseType);
  f("loopType", loopType);
  f("toTransform", toTransform);
  f("EndingRotation", EndingRotation);
  f("time", time);
  f("delay", delay);
}

void RotateTweenHelper::Start() {
  auto tween = engine::Tween::rotate(gameObject(), EndingRotation, time);
  tween.ease(EaseType).delay(delay).loop(loopType);
  // Turned round, the tween begins at EndingRotation and ends at the rotation the object had.
  if (toTransform == ToTransform::RotateFrom) tween.from();
}
