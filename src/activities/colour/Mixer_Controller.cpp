// Emptying the colour bottle, mixing and changing to the character, step by step.
#include "activities/colour/Mixer_Controller.h"

#include <stdexcept>

#include "activities/colour/ColourSteps.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "engine/Required.h"

// Plays the mixing as one timed routine: mix, settle, cover the view, reveal the character. The
// routine belongs to the bottle, which is hidden by switching off its picture and colliders while
// its object is left active. As with the developer, waits alone set the order of the phases.
SALON_COMPONENT(Mixer_Controller);

namespace {
// Must match, letter for letter, the id carried by the tweens that playById is to start.
constexpr const char* kViewChangeTweens = "blackinage";
constexpr float kMixSeconds = 8.f;
constexpr float kSettleSeconds = 1.f;
constexpr float kCoverSeconds = 1.f;
constexpr float kRevealSeconds = 0.5f;
}  // namespace

void Mixer_Controller::fields(engine::Fields& f) {
  f("brush", brush);
  f("mixer", mixer);
  f("mixeromplete", mixeromplete);
  f("color", color);
  f("brushcolor", brushcolor);
  f("SceneChange", SceneChange);
  f("_character", _character);
  f("audio", audio);
  f("hit", hit);
  f("hand", hand);
  f("hand2", hand2);
}

engine::Routine Mixer_Controller::Step(engine::Ref<engine::GameObject> bowl) {
  engine::GameObject& self = gameObject();

  required(hand, "hand").setActive(false);
  required(audio, "audio").play();
  // These four start together and nothing waits for them; kMixSeconds is the time they have before
  // the mixing sound stops.
  colour_steps::playOwnTweens(required(mixer, "mixer"));
  colour_steps::playOwnTweens(required(mixeromplete, "mixeromplete"));
  colour_steps::playOwnTweens(required(color, "color"));
  colour_steps::playOwnTweens(required(brushcolor, "brushcolor"));
  if (auto* dragging = self.getComponent<Drag>()) engine::destroy(dragging);
  auto* picture = self.getComponent<engine::SpriteRenderer>();
  if (!picture) throw std::runtime_error("the colour bottle has no SpriteRenderer");
  picture->setEnabled(false);
  // The emptied bottle is gone from sight: its box must not catch the finger meant for the
  // brush that stirs beside it.
  for (engine::Collider2D* box : self.getComponents<engine::Collider2D>()) box->setEnabled(false);
  required(brush, "brush").setActive(true);
  co_await engine::wait(kMixSeconds);

  // A running Animator could keep writing the brush's pose against the Drag added to it later. A
  // brush without one is accepted as it is.
  if (auto* stirring = required(brush, "brush").getComponent<engine::Animator>())
    engine::destroy(stirring);
  required(hit, "hit").play();
  required(audio, "audio").stop();
  co_await engine::wait(kSettleSeconds);

  required(SceneChange, "SceneChange").setActive(true);
  co_await engine::wait(kCoverSeconds);

  // The overlay has been up for kCoverSeconds by now, so the view changes and the character
  // appears behind it.
  engine::Tween::playById(kViewChangeTweens);
  required(_character, "_character").setActive(true);
  co_await engine::wait(kRevealSeconds);

  required(SceneChange, "SceneChange").setActive(false);
  // Added only once the overlay is gone, 10.5 s after the start (8 + 1 + 1 + 0.5), so the brush
  // cannot be dragged during the change.
  required(brush, "brush").addComponent<Drag>();
  required(hand2, "hand2").setActive(true);
  GiveCoin(required(bowl, "the bowl").transform());
}
