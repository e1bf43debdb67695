// Scale tween played on every showing.
#include "levelkit/ScaleTweenHelper.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

// Each enabling starts a new scale tween to or from 0.7 in x and y, keeping the current z, and
// each disabling sets the scale to zero.
SALON_COMPONENT(ScaleTweenHelper);

namespace {
constexpr float kScale = 0.7f;
}

void ScaleTweenHelper::fields(engine::Fields& f) {
  f("EaseType", EaseType);
  f("loopType", loopType);
  f("toTransform", toTransform);
  f("time", time);
  f("delay", delay);
}

void ScaleTweenHelper::OnEnable() {
  // Taken once only: after the first hiding the local scale reads zero, which would then be
  // remembered as the rest size.
  if (!haveRestScale_) {
    restScale_ = transform().localScale();
    haveRestScale_ = true;
  }
  if (toTransform == ToTransform::ScaleFrom) transform().setLocalScale(restScale_);
  engine::Vec3 s = transform().localScale();
  auto tween = engine::Tween::scale(gameObject(), {kScale, kScale, s.z}, time);
  tween.ease(EaseType).delay(delay).loop(loopType);
  if (toTransform == ToTransform::ScaleFrom) tween.from();
}

void ScaleTweenHelper::OnDisable() {
  transform().setLocalScale({0, 0, 0});
}
