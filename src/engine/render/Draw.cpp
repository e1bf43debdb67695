// Geometry for quads, fans and rounded boxes, and the merging of consecutive draws.
#include "engine/render/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The draws waiting to be sent; one renderer draws at a time (the game's main thread).
struct Pending {
  // While this is off, geometry() sends each draw at once and leaves the lists alone.
  bool on = false;
  // Texture and mode describe the waiting vertices as a whole, so they count only while there are
  // some.
  SDL_Texture* texture = nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices;
  // Positions in the merged vertex list, already shifted from each caller's own numbering.
  std::vector<int> indices;
};

Pending& pending() {
  static Pending p;
  return p;
}

void send(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex* v, int n,
          const int* idx, int ni) {
  // A textured draw blends by the texture's mode and an untextured one by the renderer's, so the
  // mode goes to whichever one SDL will read.
  if (tex)
    SDL_SetTextureBlendMode(tex, mode);
  else
    SDL_SetRenderDrawBlendMode(r, mode);
  SDL_RenderGeometry(r, tex, v, n, idx, ni);
}

}  // namespace

SDL_Color Draw::color(Color c) {
  // Clamping comes first so that the cast to a byte cannot wrap; 0.5 becomes 127.5 and rounds to
  // 128.
  auto byte = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Waiting draws are dropped, not sent, whichever way the switch goes: call flush() first if they
// must appear.
void Draw::setBatching(bool on) {
  Pending& p = pending();
  p.on = on;
  p.vertices.clear();
  p.indices.clear();
  p.texture = nullptr;
}

void Draw::flush(SDL_Renderer* r) {
  Pending& p = pending();
  if (p.vertices.empty()) return;
  send(r, p.texture, p.mode, p.vertices.data(), int(p.vertices.size()), p.indices.data(),
       int(p.indices.size()));
  // Clearing keeps the vectors' capacity, so later batches reuse the memory. Batching itself stays
  // on.
  p.vertices.clear();
  p.indices.clear();
}

void Draw::geometry(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex* v,
                    int n, const int* idx, int ni) {
  Pending& p = pending();
  if (!p.on) {
    send(r, tex, mode, v, n, idx, ni);
    return;
  }
  // One call can carry only one texture and mode. Sending the older triangles before storing the
  // new state keeps the draw order.
  if (!p.vertices.empty() && (p.texture != tex || p.mode != mode)) flush(r);
  p.texture = tex;
  p.mode = mode;
  // Callers number from their own first vertex. With one quad waiting, base is 4 and the next
  // quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
  const int base = int(p.vertices.size());
  p.vertices.insert(p.vertices.end(), v, v + n);
  for (int i = 0; i < ni; ++i) p.indices.push_back(base + idx[i]);
}

void Draw::quad(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Affine2& m, Vec2 min,
                Vec2 size, SDL_Color color, Vec2 uv0, Vec2 uv1) {
  // Top-left, top-right, bottom-right, bottom-left in the local frame; the texture corners below
  // must keep this order.
  Vec2 p[4] = {m.apply({min.x, min.y + size.y}), m.apply(min + size),
               m.apply({min.x + size.x, min.y}), m.apply(min)};
  SDL_Vertex v[4];
  const Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}};
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  geometry(r, tex, mode, v, 4, indices, 6);
}

void Draw::pictureQuad(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Area& area,
                       const Affine2& m, Vec2 min, Vec2 size, SDL_Color color, Vec2 uv0, Vec2 uv1) {
  // Along one axis: the part of [lo, lo + len] (picture coordinate a at lo, b at lo + len)
  // whose coordinate lies in [t0, t1]. False when none does.
  auto clip = [](float lo, float len, float a, float b, float t0, float t1, float& outLo,
                 float& outLen, float& outA, float& outB) {
    // A picture range of no width would make at() divide by zero.
    if (a == b) return false;
    // Sorting a and b first lets a flipped range overlap the trim like any other.
    float u0 = std::max(std::min(a, b), t0), u1 = std::min(std::max(a, b), t1);
    if (u1 <= u0) return false;
    auto at = [&](float u) { return lo + (u - a) / (b - a) * len; };
    float p0 = at(u0), p1 = at(u1);
    outLo = std::min(p0, p1);
    outLen = std::abs(p1 - p0);
    // With lo 0, len 10, a 1, b 0 and a trim of 0.25 to 0.75, the kept part starts at 2.5, is 5
    // long and runs from 0.75 to 0.25: the flip survives.
    outA = p0 < p1 ? u0 : u1;
    outB = p0 < p1 ? u1 : u0;
    return true;
  };
  Vec2 m0, s0, a, b;
  if (!clip(min.x, size.x, uv0.x, uv1.x, area.trimMin.x, area.trimMax.x, m0.x, s0.x, a.x, b.x))
    return;
  // Local y runs up while texture y runs down: uv0.y belongs to the top edge.
  float top = min.y + size.y;
  // Negating y makes the top edge the low end, so clip() works downwards as it does rightwards.
  if (!clip(-top, size.y, uv0.y, uv1.y, area.trimMin.y, area.trimMax.y, m0.y, s0.y, a.y, b.y))
    return;
  // Back to local y, from the lower edge: a box from 0 to 10 showing only its upper half comes out
  // as -10 with length 5, giving 5.
  m0.y = -(m0.y + s0.y);
  quad(r, tex, mode, m, m0, s0, color, area.onPage(a), area.onPage(b));
}

void Draw::fan(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Area& area,
               const Affine2& m, const Vec2* points, int count, Vec2 min, Vec2 size,
               SDL_Color color) {
  if (count < 3) return;
  // Bounds the stack arrays below; points past the sixteenth are ignored.
  constexpr int kMax = 16;
  count = std::min(count, kMax);
  // Outside its trim box a picture is transparent, and an atlas page may store nothing of it
  // there: each triangle is cut to the box (local coordinates; y runs up, picture y down).
  const float x0 = min.x + area.trimMin.x * size.x, x1 = min.x + area.trimMax.x * size.x;
  // The flip in y makes trimMax.y set the lower edge: a trim of 0 to 0.25 on a box from 0 to 100
  // keeps y 75 to 100.
  const float y0 = min.y + (1 - area.trimMax.y) * size.y,
              y1 = min.y + (1 - area.trimMin.y) * size.y;
  // A negative size swaps the ends, and the cutting below needs them in order.
  const float lo[2] = {std::min(x0, x1), std::min(y0, y1)};
  const float hi[2] = {std::max(x0, x1), std::max(y0, y1)};
  constexpr int kCut = 8;  // a triangle cut by four edges has at most seven corners
  SDL_Vertex v[(kMax - 2) * kCut];
  int indices[(kMax - 2) * (kCut - 2) * 3];
  int nv = 0, ni = 0;
  for (int i = 1; i + 1 < count; ++i) {
    Vec2 poly[kCut] = {points[0], points[i], points[i + 1]}, next[kCut];
    int n = 3;
    // Each pass cuts what the last one left against one side: low x, high x, low y, high y.
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
      const int axis = edge / 2;
      const bool upper = edge % 2 == 1;
      const float limit = upper ? hi[axis] : lo[axis];
      auto inside = [&](Vec2 p) {
        const float c = axis == 0 ? p.x : p.y;
        return upper ? c <= limit : c >= limit;
      };
      int k = 0;
      for (int j = 0; j < n; ++j) {
        const Vec2 a = poly[j], b = poly[(j + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) next[k++] = a;
        if (ina != inb) {
          const float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
          // The ends lie on opposite sides of the limit, so cb - ca is not zero. From 2 to 6 with
          // the limit at 4, t is 0.5.
          const float t = (limit - ca) / (cb - ca);
          next[k++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
      }
      n = k;
      std::copy(next, next + n, poly);
    }
    if (n < 3) continue;
    for (int j = 0; j < n; ++j) {
      const Vec2 s = m.apply(poly[j]);
      // Taken from the cut position, so new corners get matching picture coordinates; a zero size
      // gives 0 instead of a division by zero.
      const float u = size.x != 0 ? (poly[j].x - min.x) / size.x : 0;
      const float t = size.y != 0 ? 1 - (poly[j].y - min.y) / size.y : 0;
      const Vec2 uv = area.onPage({u, t});
      v[nv + j] = {{s.x, s.y}, color, {uv.x, uv.y}};
    }
    // The cut piece is still convex, so it can be fanned from its first corner.
    for (int j = 1; j + 1 < n; ++j) {
      indices[ni++] = nv;
      indices[ni++] = nv + j;
      indices[ni++] = nv + j + 1;
    }
    nv += n;
  }
  if (ni > 0) geometry(r, tex, mode, v, nv, indices, ni);
}

void Draw::roundedBox(SDL_Renderer* r, SDL_FRect b, float radius, SDL_Color color) {
  // At most half the shorter side, so corners never overlap: a 100 by 20 box asked for 30 gets 10.
  radius = std::max(0.f, std::min({radius, b.w / 2, b.h / 2}));
  constexpr int kSteps = 8;  // per corner
  SDL_Vertex v[1 + 4 * (kSteps + 1)];
  int indices[4 * (kSteps + 1) * 3];
  v[0] = {{b.x + b.w / 2, b.y + b.h / 2}, color, {0, 0}};
  // Window y runs down, so angles from 0 to 90 degrees sweep the bottom-right corner; the centres
  // follow that turn.
  const SDL_FPoint centres[4] = {{b.x + b.w - radius, b.y + b.h - radius},
                                 {b.x + radius, b.y + b.h - radius},
                                 {b.x + radius, b.y + radius},
                                 {b.x + b.w - radius, b.y + radius}};
  int n = 1;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kSteps; ++s) {
      // Both ends of each quarter are included, and joining one corner's last point to the next
      // one's first makes the straight side.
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
    // The modulo closes the ring: its last triangle joins vertex 36 back to vertex 1.
    indices[k++] = 1 + i;
    indices[k++] = 1 + (i + 1) % ring;
  }
  geometry(r, nullptr, SDL_BLENDMODE_BLEND, v, n, indices, k);
}

}  // namespace engine
