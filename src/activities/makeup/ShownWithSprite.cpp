// Copying another sprite's alpha after everything else has changed it this frame.
#include "activities/makeup/ShownWithSprite.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Required.h"

SALON_COMPONENT(ShownWithSprite);

void ShownWithSprite::fields(engine::Fields& f) {
  f("source", source);
}

void ShownWithSprite::OnEnable() {
  // Right away too, so the first frame already agrees with the source.
  copyAlpha();
  startRoutine(follow());
}

engine::Routine ShownWithSprite::follow() {
  for (;;) {
    // After the frame's routines and tweens have set the source, before it is drawn.
    co_await engine::endOfFrame();
    copyAlpha();
    co_await engine::nextFrame();
  }
}

void ShownWithSprite::copyAlpha() {
  auto* own = gameObject().getComponent<engine::SpriteRenderer>();
  if (!own)
    throw std::runtime_error("ShownWithSprite on " + gameObject().path() + " has no sprite");
  own->color.a = required(source, "source").color.a;
}
