// Random blinking of the character's eyes.
#include "levelkit/BlinkEffect1.h"

#include <random>

#include "engine/Registry.h"
#include "engine/render/SpriteRenderer.h"

SALON_COMPONENT(BlinkEffect1);

namespace {
float randomWait() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.f, 1.f)(generator);
}

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (!object) return;
  if (auto* sprite = object->getComponent<engine::SpriteRenderer>())
    sprite->color = visible ? engine::Color::white() : engine::Color::clear();
}
}  // namespace

void BlinkEffect1::Start() {
  startRoutine(Blink());
}

engine::Routine BlinkEffect1::Blink() {
  for (;;) {
    // Hide before showing, so no frame (even one cut short by a failure) has both pictures.
    show(effect2, false);
    show(effect1, true);
    show(bottomeyeliner, true);
    time = randomWait();
    co_await engine::wait(time);
    show(effect1, false);
    show(bottomeyeliner, false);
    show(effect2, true);
    time = randomWait();
    co_await engine::wait(time);
  }
}
