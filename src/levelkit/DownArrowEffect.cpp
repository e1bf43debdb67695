// Bobbing hint arrow.
#include "levelkit/DownArrowEffect.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

SALON_COMPONENT(DownArrowEffect);

void DownArrowEffect::Start() {
  engine::Vec3 p = transform().position();
  engine::Tween::move(gameObject(), {p.x, p.y - 0.2f, -1}, 0.5f)
      .ease(engine::Ease::OutSine)
      .loop(engine::Loop::PingPong);
}
