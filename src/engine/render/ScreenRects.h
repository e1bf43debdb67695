// Window-pixel rectangles shared by the renderer's files: the bounds of a drawn quad, union
// and intersection that treat an empty rectangle as nothing, and the pixel size of a unit.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine::screen_rects {

inline SDL_Rect boundsOf(const Vec2* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  int ix = int(std::floor(x0)), iy = int(std::floor(y0));
  return {ix, iy, int(std::ceil(x1)) - ix, int(std::ceil(y1)) - iy};
}

inline SDL_Rect quadBounds(const Affine2& m) {
  Vec2 p[4] = {m.apply({-0.5f, -0.5f}), m.apply({0.5f, -0.5f}), m.apply({0.5f, 0.5f}),
               m.apply({-0.5f, 0.5f})};
  return boundsOf(p, 4);
}

inline SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

inline SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

inline bool encloses(const SDL_Rect& outer, const SDL_Rect& inner) {
  if (inner.w <= 0 || inner.h <= 0) return true;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

inline Vec2 pixelSize(const Affine2& m) {
  return {m.applyVector({1, 0}).length(), m.applyVector({0, 1}).length()};
}

}  // namespace engine::screen_rects
