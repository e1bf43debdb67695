// Jelly wobble of shop items.
#include "levelkit/ShopItemEffect.h"

#include <random>

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

SALON_COMPONENT(ShopItemEffect);

namespace {
float randomDelay() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.2f, 1.f)(generator);
}
}  // namespace

void ShopItemEffect::Start() {
  engine::Vec3 s = transform().localScale();
  // One squash there and back, so that the completion call comes and the endless wobble
  // takes over.
  engine::Tween::scale(gameObject(), {0.9f, 1, s.z}, 0.3f)
      .delay(randomDelay())
      .ease(engine::Ease::OutElastic)
      .loop(engine::Loop::PingPong, 2)
      .onComplete(gameObject(), "scaleeffect");
}

void ShopItemEffect::scaleeffect() {
  engine::Vec3 s = transform().localScale();
  engine::Tween::scale(gameObject(), {1, 0.9f, s.z}, 1.f)
      .delay(randomDelay())
      .ease(engine::Ease::OutElastic)
      .loop(engine::Loop::PingPong);
}
