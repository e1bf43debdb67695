// Popping a bath bubble, and its end after 8 seconds or one second after the pop.
#include "activities/bath/BubbleBtn.h"

#include <stdexcept>

#include "activities/bath/BubbleEffect.h"
#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/tween/Tween.h"

SALON_COMPONENT(BubbleBtn);

namespace {

constexpr float kLifeSeconds = 8.f;
constexpr float kPoppedSeconds = 1.f;
constexpr float kBeforeReward = 0.01f;

}  // namespace

void BubbleBtn::methods(engine::Methods& m) {
  m("OnClickSimpleBubble", &BubbleBtn::OnClickSimpleBubble);
  m("OnClickCoinBubble", &BubbleBtn::OnClickCoinBubble);
  m("DestroyObj", &BubbleBtn::DestroyObj);
}

void BubbleBtn::Start() {
  // A bubble that nobody pops leaves before its drift ends.
  invoke("DestroyObj", kLifeSeconds);
}

engine::Routine BubbleBtn::OnClickSimpleBubble() {
  return pop(false);
}

engine::Routine BubbleBtn::OnClickCoinBubble() {
  return pop(true);
}

engine::Routine BubbleBtn::pop(bool coin) {
  // Its last second on screen is the pop picture; a second tap must not pay the coin again.
  if (popped_) co_return;
  popped_ = true;
  engine::GameObject& bubble = gameObject();
  if (auto* button = bubble.getComponent<engine::SpriteButton>()) button->setEnabled(false);

  auto* spawner = engine::findObjectOfType<BubbleEffect>();
  if (!spawner) throw std::runtime_error("the scene has no BubbleEffect for the pop picture");
  auto* look = bubble.getComponent<engine::SpriteRenderer>();
  if (!look) throw std::runtime_error("bubble " + bubble.path() + " has no SpriteRenderer");
  look->sprite = spawner->_KissSprt;

  engine::Transform& t = bubble.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.child(i)->gameObject();
    if (auto* sprite = child.getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    if (auto* sparkle = child.getComponent<engine::ParticleSystem>()) sparkle->play();
  }
  engine::Tween::stopAll(bubble);
  if (auto* sound = bubble.getComponent<engine::AudioSource>()) sound->play();

  co_await engine::wait(kBeforeReward);
  if (coin) {
    level_rewards::giveCoinAndStarAt(gameObject().transform());
  }
  invoke("DestroyObj", kPoppedSeconds);
}

void BubbleBtn::DestroyObj() {
  // The pop's second and the 8-second life can end in the same frame.
  if (!gameObject().destroyRequested()) engine::destroy(&gameObject());
}
