// Watching the bath: the hint hand over the bubbles, and the next button once the bubbles stop.
#include "activities/bath/Bath_Controller.h"

#include <stdexcept>

#include "activities/bath/BubbleBtn.h"
#include "activities/bath/BubbleEffect.h"
#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"

SALON_COMPONENT(Bath_Controller);

namespace {

// Where the hand's fingertip sits relative to the bubble it points at (the picture's
// fingertip is at its top-left).
constexpr engine::Vec2 kHintOffset{0.6f, -0.85f};

}  // namespace

void Bath_Controller::fields(engine::Fields& f) {
  f("spawner", spawner);
  f("nextbtn", nextbtn);
  f("hintHand", hintHand);
  f("hit", hit);
  f("doneSound", doneSound);
}

void Bath_Controller::methods(engine::Methods& m) {
  m("OnClickNext", &Bath_Controller::OnClickNext);
}

void Bath_Controller::Update() {
  if (nextShown_) {
    pointAtNext();
    return;
  }
  pointHint();
  BubbleEffect& bubbles = required(spawner, "spawner");
  // The spawner starts in the same frame as this controller; before that nothing is due yet.
  if (!bubbles.started() || bubbles.Bubbling()) return;
  nextShown_ = true;
  required(nextbtn, "nextbtn").setActive(true);
  for (const auto& burst : hit) required(burst, "hit").play();
  required(doneSound, "doneSound").play();
}

void Bath_Controller::pointHint() {
  if (hintDone_) return;
  engine::GameObject& hand = required(hintHand, "hintHand");
  BubbleBtn* oldest = nullptr;
  for (BubbleBtn* bubble : engine::Runtime::current().findObjectsOfType<BubbleBtn>()) {
    if (bubble->popped()) {
      // The player has found out: the hand goes for good.
      hintDone_ = true;
      hand.setActive(false);
      return;
    }
    if (!oldest && !bubble->gameObject().destroyRequested()) oldest = bubble;
  }
  // The hand stays on one bubble until it floats away, so it never hops between bubbles.
  BubbleBtn* target = hintTarget_.get();
  if (!target || target->gameObject().destroyRequested()) {
    target = oldest;
    hintTarget_ = engine::Ref<BubbleBtn>(target);
  }
  if (!target) {
    hand.setActive(false);
    return;
  }
  const engine::Vec3 at = target->transform().position();
  hand.setActive(true);
  hand.transform().setPosition(
      {at.x + kHintOffset.x, at.y + kHintOffset.y, hand.transform().position().z});
}

void Bath_Controller::pointAtNext() {
  // The hand moves on to the next button once it shows (whether or not a bubble was popped),
  // and stays there until it is pressed.
  engine::GameObject& hand = required(hintHand, "hintHand");
  if (nextPressed_) {
    hand.setActive(false);
    return;
  }
  auto* rect = required(nextbtn, "nextbtn").getComponent<engine::UiRect>();
  if (!rect) throw std::runtime_error(nextbtn.get()->path() + " has no UiRect");
  const engine::Vec2 at = engine::Screen::screenToWorld(rect->screenCenter());
  hand.setActive(true);
  hand.transform().setPosition(
      {at.x + kHintOffset.x, at.y + kHintOffset.y, hand.transform().position().z});
}

void Bath_Controller::OnClickNext() {
  nextPressed_ = true;
  required(hintHand, "hintHand").setActive(false);
  level_rewards::openLevelComplete();
}
