// Small drawing helpers over SDL_RenderGeometry: textured or solid quads and fans through an
// affine map (so turned, scaled and flipped pictures are one draw each), colour conversion,
// and rounded boxes.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Math.h"

namespace engine {

class Draw {
 public:
  static SDL_Color color(Color c);
  // The rectangle [min, min + size] of a local frame, mapped to window pixels by `toScreen`,
  // with texture coordinates uv0 (top-left) to uv1 (bottom-right). Local y is up.
  static void quad(SDL_Renderer* r, SDL_Texture* tex, const Affine2& toScreen, Vec2 min, Vec2 size,
                   SDL_Color color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // The same for a picture that is transparent outside the texture box [trimMin, trimMax]:
  // only the part of the quad that shows it is drawn. uv1 may be less than uv0 (a flip).
  static void trimmedQuad(SDL_Renderer* r, SDL_Texture* tex, const Affine2& toScreen, Vec2 min,
                          Vec2 size, SDL_Color color, Vec2 uv0, Vec2 uv1, Vec2 trimMin,
                          Vec2 trimMax);
  // A triangle fan around points[0] (local coordinates), texture coordinates taken from the
  // position inside the rectangle [min, min + size].
  static void fan(SDL_Renderer* r, SDL_Texture* tex, const Affine2& toScreen, const Vec2* points,
                  int count, Vec2 min, Vec2 size, SDL_Color color);
  // A solid box with rounded corners, in window pixels.
  static void roundedBox(SDL_Renderer* r, SDL_FRect box, float radius, SDL_Color color);
};

}  // namespace engine
