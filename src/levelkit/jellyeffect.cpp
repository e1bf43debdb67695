// Jelly wobble of coins.
#include "levelkit/jellyeffect.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

SALON_COMPONENT(jellyeffect);

void jellyeffect::Start() {
  engine::Vec3 s = transform().localScale();
  // One squash there and back, so that the completion call comes and the endless wobble
  // takes over.
  engine::Tween::scale(gameObject(), {0.9f, 1, s.z}, 0.3f)
      .ease(engine::Ease::OutElastic)
      .loop(engine::Loop::PingPong, 2)
      .onComplete(gameObject(), "scaleeffect");
}

void jellyeffect::scaleeffect() {
  engine::Vec3 s = transform().localScale();
  engine::Tween::scale(gameObject(), {1, 0.9f, s.z}, 0.8f)
      .ease(engine::Ease::OutElastic)
      .loop(engine::Loop::PingPong);
}
