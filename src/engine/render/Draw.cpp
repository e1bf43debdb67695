// Geometry for quads, fans and rounded boxes.
#include "engine/render/Draw.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Color Draw::color(Color c) {
  auto byte = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Draw::quad(SDL_Renderer* r, SDL_Texture* tex, const Affine2& m, Vec2 min, Vec2 size,
                SDL_Color color, Vec2 uv0, Vec2 uv1) {
  Vec2 p[4] = {m.apply({min.x, min.y + size.y}), m.apply(min + size),
               m.apply({min.x + size.x, min.y}), m.apply(min)};
  SDL_Vertex v[4];
  const Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}};
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, tex, v, 4, indices, 6);
}

void Draw::trimmedQuad(SDL_Renderer* r, SDL_Texture* tex, const Affine2& m, Vec2 min, Vec2 size,
                       SDL_Color color, Vec2 uv0, Vec2 uv1, Vec2 trimMin, Vec2 trimMax) {
  // Along one axis: the part of [lo, lo + len] (texture coordinate a at lo, b at lo + len)
  // whose coordinate lies in [t0, t1]. False when none does.
  auto clip = [](float lo, float len, float a, float b, float t0, float t1, float& outLo,
                 float& outLen, float& outA, float& outB) {
    if (a == b) return false;
    float u0 = std::max(std::min(a, b), t0), u1 = std::min(std::max(a, b), t1);
    if (u1 <= u0) return false;
    auto at = [&](float u) { return lo + (u - a) / (b - a) * len; };
    float p0 = at(u0), p1 = at(u1);
    outLo = std::min(p0, p1);
    outLen = std::abs(p1 - p0);
    outA = p0 < p1 ? u0 : u1;
    outB = p0 < p1 ? u1 : u0;
    return true;
  };
  Vec2 m0, s0, a, b;
  if (!clip(min.x, size.x, uv0.x, uv1.x, trimMin.x, trimMax.x, m0.x, s0.x, a.x, b.x)) return;
  // Local y runs up while texture y runs down: uv0.y belongs to the top edge.
  float top = min.y + size.y;
  if (!clip(-top, size.y, uv0.y, uv1.y, trimMin.y, trimMax.y, m0.y, s0.y, a.y, b.y)) return;
  m0.y = -(m0.y + s0.y);
  quad(r, tex, m, m0, s0, color, a, b);
}

void Draw::fan(SDL_Renderer* r, SDL_Texture* tex, const Affine2& m, const Vec2* points, int count,
               Vec2 min, Vec2 size, SDL_Color color) {
  if (count < 3) return;
  constexpr int kMax = 16;
  count = std::min(count, kMax);
  SDL_Vertex v[kMax];
  int indices[(kMax - 2) * 3];
  for (int i = 0; i < count; ++i) {
    Vec2 s = m.apply(points[i]);
    float u = size.x != 0 ? (points[i].x - min.x) / size.x : 0;
    float t = size.y != 0 ? 1 - (points[i].y - min.y) / size.y : 0;
    v[i] = {{s.x, s.y}, color, {u, t}};
  }
  int n = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  SDL_RenderGeometry(r, tex, v, count, indices, n);
}

void Draw::roundedBox(SDL_Renderer* r, SDL_FRect b, float radius, SDL_Color color) {
  radius = std::max(0.f, std::min({radius, b.w / 2, b.h / 2}));
  constexpr int kSteps = 8;  // per corner
  SDL_Vertex v[1 + 4 * (kSteps + 1)];
  int indices[4 * (kSteps + 1) * 3];
  v[0] = {{b.x + b.w / 2, b.y + b.h / 2}, color, {0, 0}};
  const SDL_FPoint centres[4] = {{b.x + b.w - radius, b.y + b.h - radius},
                                 {b.x + radius, b.y + b.h - radius},
                                 {b.x + radius, b.y + radius},
                                 {b.x + b.w - radius, b.y + radius}};
  int n = 1;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kSteps; ++s) {
      float a = (float(corner) + float(s) / kSteps) * kPi / 2;
      v[n++] = {
          {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius},
          color,
          {0, 0}};
    }
  }
  int k = 0;
  const int ring = n - 1;
  for (int i = 0; i < ring; ++i) {
    indices[k++] = 0;
    indices[k++] = 1 + i;
    indices[k++] = 1 + (i + 1) % ring;
  }
  SDL_RenderGeometry(r, nullptr, v, n, indices, k);
}

}  // namespace engine
