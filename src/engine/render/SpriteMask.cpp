// Mask fields, size and registration with the renderer.
#include "engine/render/SpriteMask.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/render/ArtInfo.h"
#include "engine/render/Renderer.h"

namespace engine {

SALON_COMPONENT(SpriteMask);

void SpriteMask::fields(Fields& f) {
  f("sprite", sprite);
  f("size", size);
}

Vec2 SpriteMask::drawSize() const {
  // One non-zero side is enough for `size` to win: (2, 0) is returned as it stands, and only (0,
  // 0) falls back to the picture's own size.
  if (size.x != 0 || size.y != 0) return size;
  return natural_.of(gameObject().runtime().assets(), sprite.path);
}

void SpriteMask::OnEnable() {
  // With no Renderer system the mask is enabled but registered nowhere.
  if (auto* r = gameObject().runtime().system<Renderer>()) r->add(*this);
}

void SpriteMask::OnDisable() {
  if (auto* r = gameObject().runtime().system<Renderer>()) r->remove(*this);
}

}  // namespace engine
