// Particle quads, their mappings to the screen and the default dot.
#include "engine/render/ParticleDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Draw.h"
#include "engine/render/DrawHash.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Builds the white disc that systems without a sprite draw with; white, so that the vertex colour
// alone gives the hue. Null when SDL cannot make the surface or the texture, and pictureFor() then
// reports nothing to draw.
SDL_Texture* makeDot(SDL_Renderer* r) {
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres map to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984, so the disc
      // is symmetric.
      float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
      // Solid out to two thirds of the radius, then a linear fade: distance 0.8 gives about 0.6.
      // Corners lie beyond 1 and clamp to 0.
      float a = clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 3);
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, Uint8(a * 255));
    }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleDrawer::ParticleDrawer(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), dot_(makeDot(renderer)) {}

ParticleDrawer::~ParticleDrawer() {
  // Must run while the renderer still exists, since SDL destroys a renderer's textures along with
  // it.
  if (dot_) SDL_DestroyTexture(dot_);
}

// Sizes skip simulationToWorld(), so that matrix moves the particles' centres without stretching
// or turning their quads.
ParticleDrawer::Mapping ParticleDrawer::inWorld(const ParticleSystem& ps,
                                                const Affine2& worldToScreen) {
  return {worldToScreen * ps.simulationToWorld(), worldToScreen};
}

// On false `out` is left unset and must not be used.
bool ParticleDrawer::inCanvas(const ParticleSystem& ps, const Affine2& frameToScreen,
                              Mapping& out) {
  const Affine2 toWorld = ps.transform().localToWorld();
  const float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
  // A scale of 0 on one axis has no inverse. NaN is not equal to 0, so it needs the isfinite test.
  if (det == 0 || !std::isfinite(det)) return false;
  // The canvas's picture of the world: what the transform chain calls world, placed where the
  // canvas draws the object's own frame.
  const Affine2 worldToScreen = frameToScreen * toWorld.inverse();
  const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
  // Local particles go straight through the frame; the round trip through the world would
  // only add rounding.
  out = {local ? frameToScreen : worldToScreen, worldToScreen};
  return true;
}

float ParticleDrawer::picturePixels(const ParticleSystem& ps, const Mapping& m) {
  const float perUnit =
      std::max(m.sizes.applyVector({1, 0}).length(), m.sizes.applyVector({0, 1}).length());
  return ps.startSize.max * perUnit;
}

void ParticleDrawer::request(const ParticleSystem& ps, const Mapping& m) {
  if (ps.sprite.empty()) return;
  const float px = picturePixels(ps, m);
  // Has to ask for the same path and size as pictureFor(), or another size would be requested than
  // the one drawn.
  textures_.find(ps.sprite.path, px, px);
}

// A sprite whose texture is missing gives false, not the dot, though `tex` may still point at the
// dot then. `aspect` is height over width: 200 by 100 gives 0.5.
bool ParticleDrawer::pictureFor(const ParticleSystem& ps, const Mapping& m, SDL_Texture*& tex,
                                Draw::Area& area, float& aspect) {
  tex = dot_;
  area = {};
  aspect = 1;
  if (!ps.sprite.empty()) {
    const float px = picturePixels(ps, m);
    const TextureCache::Texture* t = textures_.find(ps.sprite.path, px, px);
    if (!t || !t->texture) return false;
    tex = t->texture;
    area = t->area();
    if (t->width > 0) aspect = float(t->height) / float(t->width);
  }
  return tex != nullptr;
}

// Returns 0 and an empty box when nothing would be drawn. Anything new that draw() depends on must
// be mixed in here too, or a change in it would not alter the hash.
std::uint64_t ParticleDrawer::footprint(const ParticleSystem& ps, const Mapping& m, Color tint,
                                        SDL_Rect& box) {
  using namespace draw_hash;
  box = {0, 0, 0, 0};
  auto live = ps.particles();
  SDL_Texture* tex = nullptr;
  Draw::Area area;
  float aspect = 1;
  if (live.empty() || !pictureFor(ps, m, tex, area, aspect)) return 0;
  std::uint64_t h = mixColor(mixColor(mixPointer(0, tex), tint), ps.tint);
  for (float f : {area.pageMin.x, area.pageMin.y, area.pageMax.x, area.pageMax.y, area.trimMin.x,
                  area.trimMin.y, area.trimMax.x, area.trimMax.y})
    h = mixFloat(h, f);
  h = mixAffine(mixAffine(h, m.positions), m.sizes);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const Particle& p : live) {
    h = mixFloat(mixFloat(mixFloat(mixFloat(h, p.position.x), p.position.y), p.size), p.rotation);
    h = mixColor(h, p.color);
    // The quad's corners lie within the half-diagonal of its box around the centre.
    const Vec2 centre = m.positions.apply(p.position.xy());
    const Vec2 ax = m.sizes.applyVector({p.size / 2, 0}),
               ay = m.sizes.applyVector({0, p.size * aspect / 2});
    const float reach = ax.length() + ay.length();
    // Without `first` the box would stretch to include the window's origin.
    if (first || centre.x - reach < x0) x0 = centre.x - reach;
    if (first || centre.y - reach < y0) y0 = centre.y - reach;
    if (first || centre.x + reach > x1) x1 = centre.x + reach;
    if (first || centre.y + reach > y1) y1 = centre.y + reach;
    first = false;
  }
  // Rounded outwards with a pixel to spare: 10.2 to 20.5 gives x = 10 and width 21 - 10 + 1 = 12.
  const int ix = int(std::floor(x0)), iy = int(std::floor(y0));
  box = {ix, iy, int(std::ceil(x1)) - ix + 1, int(std::ceil(y1)) - iy + 1};
  return mix(h, live.size());
}

void ParticleDrawer::draw(const ParticleSystem& ps, const Mapping& m, Color tint) {
  auto live = ps.particles();
  if (live.empty()) return;
  SDL_Texture* tex = nullptr;
  Draw::Area area;
  float aspect = 1;
  if (!pictureFor(ps, m, tex, area, aspect)) return;
  // The system's own tint over the tint of what it is drawn in (a fading canvas group).
  tint = multiply(ps.tint, tint);
  const bool tinted = tint != Color::white();
  // Only the part of the picture that shows anything (an atlas page may store no more).
  const Vec2 t0 = area.trimMin, t1 = area.trimMax;
  // Written as a negation so that NaN bounds also end here, as an empty trim box does.
  if (!(t1.x > t0.x && t1.y > t0.y)) return;
  const Vec2 uv0 = area.onPage(t0), uv1 = area.onPage(t1);
  // Picture x from t0 to t1 spans -ax..ax scaled to that part; y likewise (picture y down).
  const float u0 = 2 * t0.x - 1, u1 = 2 * t1.x - 1, v0 = 1 - 2 * t0.y, v1 = 1 - 2 * t1.y;
  // clear() keeps the capacity, so later systems reuse the buffers.
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : live) {
    Vec2 centre = m.positions.apply(p.position.xy());
    float r = p.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // The turn is applied before the mapping, so a flip or uneven scale acts on the turned quad.
    // `ay` is the same turn a quarter further on, scaled by the aspect.
    Vec2 ax = m.sizes.applyVector({c * p.size / 2, s * p.size / 2});
    Vec2 ay = m.sizes.applyVector({-s * p.size * aspect / 2, c * p.size * aspect / 2});
    SDL_Color col = Draw::color(tinted ? multiply(p.color, tint) : p.color);
    int base = int(vertices_.size());
    // u and v run -1..1 across the full picture: a trim of 0 to 0.5 in x gives u from -1 to 0, so
    // only the left half is filled and it stays in place.
    auto corner = [&](float u, float v) {
      return SDL_FPoint{centre.x + u * ax.x + v * ay.x, centre.y + u * ax.y + v * ay.y};
    };
    vertices_.push_back({corner(u0, v0), col, {uv0.x, uv0.y}});
    vertices_.push_back({corner(u1, v0), col, {uv1.x, uv0.y}});
    vertices_.push_back({corner(u1, v1), col, {uv1.x, uv1.y}});
    vertices_.push_back({corner(u0, v1), col, {uv0.x, uv1.y}});
    // Two triangles sharing the diagonal from corner 0 to corner 2; the second particle's base is
    // 4, giving 4, 5, 6 and 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  Draw::geometry(renderer_, tex, SDL_BLENDMODE_BLEND, vertices_.data(), int(vertices_.size()),
                 indices_.data(), int(indices_.size()));
  // Counts particles, not draw calls; the early returns above add nothing.
  drawn_ += int(live.size());
}

}  // namespace engine
