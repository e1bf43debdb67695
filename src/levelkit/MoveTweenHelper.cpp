// Move tween played before the first frame.
#include "levelkit/MoveTweenHelper.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

SALON_COMPONENT(MoveTweenHelper);

void MoveTweenHelper::fields(engine::Fields& f) {
  f("EaseType", EaseType);
  f("loopType", loopType);
  f("toTransform", toTransform);
  f("EndPoint", EndPoint);
  f("time", time);
  f("delay", delay);
  f("playOnce", playOnce);
}

void MoveTweenHelper::methods(engine::Methods& m) {
  m("PlayTweenForOnce", &MoveTweenHelper::PlayTweenForOnce);
}

void MoveTweenHelper::Start() {
  if (!playOnce) play();
}

void MoveTweenHelper::Update() {
  // The once-per-run flag is spent by the first update of any helper; the routine it stands
  // for is left unplayed, so a helper set to play once stays still.
  if (playTweenForOnce) playTweenForOnce = false;
}

engine::Routine MoveTweenHelper::PlayTweenForOnce() {
  play();
  co_return;
}

void MoveTweenHelper::play() {
  engine::Vec3 p = transform().position();
  auto tween = engine::Tween::move(gameObject(), {EndPoint.x, EndPoint.y, p.z}, time);
  tween.ease(EaseType).delay(delay).loop(loopType);
  if (toTransform == ToTransform::MoveFrom) tween.from();
}
