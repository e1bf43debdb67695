// Random blinking of one sprite.
#include "levelkit/BlinkEffect.h"

#include <random>

#include "engine/Registry.h"
#include "engine/render/SpriteRenderer.h"

SALON_COMPONENT(BlinkEffect);

namespace {
float randomWait() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.f, 1.f)(generator);
}
}  // namespace

void BlinkEffect::Start() {
  startRoutine(Blink());
}

engine::Routine BlinkEffect::Blink() {
  for (;;) {
    // Looked up each phase: the sprite may be added or replaced while the routine runs.
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>())
      sprite->color = engine::Color::clear();
    time = randomWait();
    co_await engine::wait(time);
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>())
      sprite->color = engine::Color::white();
    time = randomWait();
    co_await engine::wait(time);
  }
}
