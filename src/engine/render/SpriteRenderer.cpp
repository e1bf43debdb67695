// Sprite fields, size and registration with the renderer.
#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/render/ArtInfo.h"
#include "engine/render/Renderer.h"

namespace engine {

SALON_COMPONENT(SpriteRenderer);

void SpriteRenderer::fields(Fields& f) {
  f("sprite", sprite);
  f("color", color);
  f("flipX", flipX);
  f("flipY", flipY);
  f("sortingLayer", sortingLayer);
  f("sortingOrder", sortingOrder);
  f("size", size);
  f("maskInteraction", maskInteraction);
}

Vec2 SpriteRenderer::drawSize() const {
  if (size.x != 0 || size.y != 0) return size;
  return natural_.of(gameObject().runtime().assets(), sprite.path);
}

bool SpriteRenderer::containsWorldPoint(Vec2 world) const {
  Vec2 s = drawSize();
  // The edges below are inclusive, so without this a (2, 0) size would still be hit along its
  // centre line.
  if (s.x == 0 || s.y == 0) return false;
  // In local space the rectangle stays upright, whatever the object's rotation.
  Vec2 local = transform().worldToLocal().apply(world);
  // The rectangle is centred on the origin: size (4, -2) takes x from -2 to 2 and y from -1 to 1.
  // The picture's alpha plays no part.
  return std::abs(local.x) <= std::abs(s.x) / 2 && std::abs(local.y) <= std::abs(s.y) / 2;
}

void SpriteRenderer::OnEnable() {
  if (auto* r = gameObject().runtime().system<Renderer>()) r->add(*this);
}

void SpriteRenderer::OnDisable() {
  if (auto* r = gameObject().runtime().system<Renderer>()) r->remove(*this);
}

}  // namespace engine
