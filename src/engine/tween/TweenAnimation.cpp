// Scene-set tweens: fields, Play/Stop by name, and the id list for Tween::playById.
#include "engine/tween/TweenAnimation.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Plays a tween described by scene fields. Play builds it through the Tween calls and keeps the
// handle, which Stop and isPlaying use later. Separately, enabling and disabling add and remove
// the component in the tween system's list.
SALON_COMPONENT(TweenAnimation);

void TweenAnimation::fields(Fields& f) {
  f("kind", kind);
  f("to", to);
  f("toColor", toColor);
  f("toValue", toValue);
  f("jumpHeight", jumpHeight);
  f("jumps", jumps);
  f("duration", duration);
  f("ease", ease);
  f("loop", loop);
  f("loopCount", loopCount);
  f("delay", delay);
  f("from", from);
  f("playOnStart", playOnStart);
  f("unscaled", unscaled);
  f("id", id);
  f("onComplete", onComplete);
}

void TweenAnimation::methods(Methods& m) {
  m("Play", &TweenAnimation::Play);
  m("Stop", &TweenAnimation::Stop);
}

void TweenAnimation::Play() {
  // Ends the earlier tween while its handle is still held; once handle_ is overwritten, Stop could
  // not reach it. A handle that was never set ignores this.
  handle_.kill();
  GameObject& o = gameObject();
  switch (kind) {
    case TweenKind::Move:
      handle_ = Tween::move(o, to, duration);
      break;
    case TweenKind::MoveLocal:
      handle_ = Tween::moveLocal(o, to, duration);
      break;
    case TweenKind::Scale:
      handle_ = Tween::scale(o, to, duration);
      break;
    case TweenKind::Rotate:
      handle_ = Tween::rotate(o, to, duration);
      break;
    case TweenKind::Color:
      handle_ = Tween::color(o, toColor, duration);
      break;
    case TweenKind::Alpha:
      handle_ = Tween::alpha(o, toValue, duration);
      break;
    case TweenKind::Fill:
      handle_ = Tween::fill(o, toValue, duration);
      break;
    case TweenKind::Jump:
      handle_ = Tween::jump(o, to, jumpHeight, jumps, duration);
      break;
  }
  handle_.ease(ease).loop(loop, loopCount).delay(delay).unscaled(unscaled);
  if (!id.empty()) handle_.id(id);
  // A call whose target was never assigned counts as no completion call.
  if (onComplete.target.wasAssigned()) handle_.onComplete(onComplete);
  // Comes last because it begins the tween at once, when easing, loops and delay should already be
  // set.
  if (from) handle_.from();
}

void TweenAnimation::Stop() {
  handle_.kill();
}

void TweenAnimation::Start() {
  if (playOnStart) Play();
}

void TweenAnimation::OnEnable() {
  // A runtime without a tween system is tolerated; the component is then not listed.
  if (auto* tweens = gameObject().runtime().system<TweenSystem>()) tweens->add(*this);
}

void TweenAnimation::OnDisable() {
  // Only the listing ends here; handle_ is not touched.
  if (auto* tweens = gameObject().runtime().system<TweenSystem>()) tweens->remove(*this);
}

}  // namespace engine
