// Pouring the developer into the bowl, step by step.
#include "activities/colour/Developer_Controller.h"

#include "activities/colour/ColourSteps.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "engine/Required.h"

// Plays the pour as one timed routine: snap into place, tip, pour while the mixture grows, stop
// the effects, then bring out the next bottle and the coins. The phases follow one another by
// waits, not by tweens reporting their end, so the constants below have to stay in step with each
// other.
SALON_COMPONENT(Developer_Controller);

namespace {
constexpr float kPourAngle = -50.f;
constexpr float kTipSeconds = 0.2f;
constexpr float kGrowSeconds = 3.f;
// Slightly longer than kGrowSeconds: the mixture reaches full size 0.1 s before the drops and the
// sound stop.
constexpr float kPourSeconds = 3.1f;
constexpr float kSettleSeconds = 1.f;
}  // namespace

void Developer_Controller::fields(engine::Fields& f) {
  f("itempo", itempo);
  f("drop", drop);
  f("mixer", mixer);
  f("ColorBottle", ColorBottle);
  f("mixervalue", mixervalue);
  f("audio", audio);
  f("hit", hit);
  f("hand", hand);
}

engine::Routine Developer_Controller::Step(engine::Ref<engine::GameObject> bowl) {
  engine::GameObject& self = gameObject();

  required(hand, "hand").setActive(false);
  transform().setLocalPosition({itempo.x, itempo.y, 0});
  // Without Drag the finger can no longer pull the bottle off the position just set.
  if (auto* dragging = self.getComponent<Drag>()) engine::destroy(dragging);
  // x and y are carried over, so only z turns, to -50 whatever it was before.
  const engine::Vec3 e = transform().localEulerAngles();
  engine::Tween::rotateLocal(self, {e.x, e.y, kPourAngle}, kTipSeconds).ease(engine::Ease::Linear);
  co_await engine::wait(kTipSeconds);

  required(drop, "drop").play();
  required(audio, "audio").play();
  engine::Tween::scale(required(mixer, "mixer"), mixervalue, kGrowSeconds);
  co_await engine::wait(kPourSeconds);

  required(drop, "drop").stop();
  required(audio, "audio").stop();
  required(hit, "hit").play();
  colour_steps::playOwnTweens(self);
  co_await engine::wait(kSettleSeconds);

  required(ColorBottle, "ColorBottle").setActive(true);
  // Reached about 4.3 s after the start: 0.2 + 3.1 + 1.
  GiveCoin(required(bowl, "the bowl").transform());
}
