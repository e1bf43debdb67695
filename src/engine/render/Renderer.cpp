// Window, frame drawing, mask composition, particles and screen capture.
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemUpdater.h"
#include "engine/render/Draw.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/ToastView.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/ToastSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

SALON_SYSTEM(Renderer);

namespace {

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// The world (y up, camera at the origin) to window pixels, for the current view.
Affine2 worldToScreen() {
  Screen::View v = Screen::view();
  return {v.w / (2 * Screen::kHalfWidth),
          0,
          0,
          -v.h / (2 * Screen::kHalfHeight),
          v.x + v.w / 2,
          v.y + v.h / 2};
}

SDL_Rect boundsOf(const Vec2* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  int ix = int(std::floor(x0)), iy = int(std::floor(y0));
  return {ix, iy, int(std::ceil(x1)) - ix, int(std::ceil(y1)) - iy};
}

SDL_Rect quadBounds(const Affine2& m) {
  Vec2 p[4] = {m.apply({-0.5f, -0.5f}), m.apply({0.5f, -0.5f}), m.apply({0.5f, 0.5f}),
               m.apply({-0.5f, 0.5f})};
  return boundsOf(p, 4);
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

bool encloses(const SDL_Rect& outer, const SDL_Rect& inner) {
  if (inner.w <= 0 || inner.h <= 0) return true;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// A 64-bit mix (splitmix64's finaliser): the per-mask hashes are summed, so that the set's
// signature does not depend on the order masks joined in, and each must be well spread.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

std::uint64_t mixFloat(std::uint64_t h, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return mix(h, bits);
}

Vec2 pixelSize(const Affine2& m) {
  return {m.applyVector({1, 0}).length(), m.applyVector({0, 1}).length()};
}

// The GL driver stays loaded for the life of the process: unloading it when one runtime ends
// only to load it again for the next one is wasted work, and Mesa keeps process-wide
// allocations that would read as leaks once their library is gone.
void keepGraphicsLibrariesLoaded() {
#if defined(__linux__) && !defined(__ANDROID__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

// ---------------------------------------------------------------- window

Renderer::Renderer(Runtime& rt)
    : System(rt),
      order_(std::make_unique<HierarchyOrder>()),
      previousScreenW_(Screen::width()),
      previousScreenH_(Screen::height()) {
  if (rt.options().render) open();
}

Renderer::~Renderer() {
  for (SpriteRenderer* s : sprites_) s->drawSlot_ = kNoSlot;
  for (SpriteMask* m : masks_) m->drawSlot_ = kNoSlot;
  close();
}

void Renderer::open() {
  const auto& o = runtime().options();
  if (o.headless && !std::getenv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setDriverHint_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
  videoStarted_ = true;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_) {
    std::string why = SDL_GetError();
    close();
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (!o.headless) accelerated |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
  if (!renderer_) {
    platform::log::info("renderer: no accelerated renderer ({}), drawing in software",
                        SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    std::string why = SDL_GetError();
    close();
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  keepGraphicsLibrariesLoaded();
  SDL_AddEventWatch(&Renderer::onTargetsLost, this);
  watching_ = true;
  keepInside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                           SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  keepOutside_ = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  premultipliedOver_ = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  textures_ = std::make_unique<TextureCache>(renderer_, runtime().assetsDir());
  texts_ = std::make_unique<TextCache>(renderer_);
  particles_ = std::make_unique<ParticleDrawer>(renderer_, *textures_);
  painter_ = std::make_unique<UiPainter>(renderer_, *textures_, *texts_, *particles_);
  syncWindowSize();
  ensureTargets();
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  platform::log::debug("renderer: {} {}x{}{}", info.name, screenW_, screenH_,
                       masksWork_ ? "" : " (no sprite masks)");
}

void Renderer::close() {
  if (watching_) SDL_DelEventWatch(&Renderer::onTargetsLost, this);
  watching_ = false;
  painter_.reset();
  particles_.reset();
  texts_.reset();
  textures_.reset();
  dropTargets();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    Screen::setWindowSize(previousScreenW_, previousScreenH_);
  }
  if (setDriverHint_) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    setDriverHint_ = false;
  }
}

std::vector<const GameObject*> Renderer::drawnObjects() const {
  std::vector<const GameObject*> out;
  out.reserve(items_.size());
  for (const Item& item : items_)
    out.push_back(item.kind == 0 ? &static_cast<const SpriteRenderer*>(item.what)->gameObject()
                                 : &static_cast<const ParticleSystem*>(item.what)->gameObject());
  return out;
}

const char* Renderer::driverName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

void Renderer::syncWindowSize() {
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  if (w != screenW_ || h != screenH_) {
    screenW_ = w;
    screenH_ = h;
    Screen::setWindowSize(w, h);
  }
}

void Renderer::setFullscreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  syncWindowSize();
}

bool Renderer::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Renderer::ensureTargets() {
  if (coverage_ && targetW_ == screenW_ && targetH_ == screenH_) return masksWork_;
  dropTargets();
  targetW_ = screenW_;
  targetH_ = screenH_;
  coverage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                targetW_, targetH_);
  const Layer* first = layerFor(0);
  masksWork_ = coverage_ && first && SDL_SetTextureBlendMode(coverage_, keepInside_) == 0 &&
               SDL_SetTextureBlendMode(coverage_, keepOutside_) == 0 &&
               SDL_SetTextureBlendMode(first->texture, premultipliedOver_) == 0;
  if (coverage_) {
    SDL_SetTextureScaleMode(coverage_, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_, coverage_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  return masksWork_;
}

void Renderer::dropTargets() {
  if (coverage_) SDL_DestroyTexture(coverage_);
  coverage_ = nullptr;
  for (Layer& l : layers_) SDL_DestroyTexture(l.texture);
  layers_.clear();
  coverageUsed_ = {0, 0, 0, 0};
  coverageKnown_ = false;
}

Renderer::Layer* Renderer::layerFor(std::size_t run) {
  const std::size_t index = std::min(run, kKeptRuns);
  while (layers_.size() <= index) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, premultipliedOver_);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    layers_.push_back({t});
  }
  return &layers_.at(index);
}

int Renderer::onTargetsLost(void* renderer, SDL_Event* event) {
  // Called on whichever thread sent the event.
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    static_cast<Renderer*>(renderer)->targetsLost_ = true;
  return 0;
}

void Renderer::forgetComposed() {
  coverageKnown_ = false;
  coverageUsed_ = {0, 0, targetW_, targetH_};  // whatever it holds now, all of it goes
  for (Layer& l : layers_) l.known = false;
}

// ---------------------------------------------------------------- membership

void Renderer::add(SpriteRenderer& s) {
  if (s.drawSlot_ != kNoSlot) return;
  s.drawSlot_ = sprites_.size();
  sprites_.push_back(&s);
}

void Renderer::remove(SpriteRenderer& s) {
  if (s.drawSlot_ >= sprites_.size() || sprites_[s.drawSlot_] != &s) return;
  sprites_[s.drawSlot_] = sprites_.back();
  sprites_[s.drawSlot_]->drawSlot_ = s.drawSlot_;
  sprites_.pop_back();
  s.drawSlot_ = kNoSlot;
}

void Renderer::add(SpriteMask& m) {
  if (m.drawSlot_ != kNoSlot) return;
  m.drawSlot_ = masks_.size();
  masks_.push_back(&m);
}

void Renderer::remove(SpriteMask& m) {
  if (m.drawSlot_ >= masks_.size() || masks_[m.drawSlot_] != &m) return;
  masks_[m.drawSlot_] = masks_.back();
  masks_[m.drawSlot_]->drawSlot_ = m.drawSlot_;
  masks_.pop_back();
  m.drawSlot_ = kNoSlot;
}

// ---------------------------------------------------------------- frame

void Renderer::onPhase(Phase phase) {
  if (phase != Phase::Render || !renderer_) return;
  drawFrame();
  present();
}

void Renderer::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

void Renderer::finish() {
  if (!renderer_) return;
  // Reading a pixel cannot be answered before every draw ahead of it is done.
  SDL_Rect one{0, 0, 1, 1};
  Uint8 pixel[4];
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

void Renderer::collect(const Affine2& toScreen, const SDL_Rect& view, const UiSystem* ui) {
  items_.clear();
  maskItems_.clear();
  // The hierarchy order breaks sorting ties. The particle systems come from the updater's
  // list (the enabled ones of active objects) rather than from a look at every component of
  // every object; the canvases draw their own.
  order_->rebuild(runtime());
  if (auto* updater = runtime().system<ParticleSystemUpdater>())
    for (const ParticleSystem* ps : updater->systems()) {
      if (ps->particleCount() == 0 || (ui && ui->drawsParticles(*ps))) continue;
      items_.push_back({{ps->sortKey(), order_->of(ps->gameObject())}, 1, ps, {}, view});
    }
  for (SpriteRenderer* s : sprites_) {
    if (s->sprite.empty() || s->color.a <= 0) continue;
    Vec2 size = s->drawSize();
    if (size.x == 0 || size.y == 0) continue;
    Affine2 m = toScreen * s->transform().localToWorld() * Affine2::trs({}, 0, size);
    SDL_Rect box = quadBounds(m);
    if (!SDL_HasIntersection(&box, &view)) continue;
    items_.push_back({{s->sortKey(), order_->of(s->gameObject())}, 0, s, m, box});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.kind < b.kind;
  });
  SDL_Rect box{0, 0, 0, 0};
  for (SpriteMask* m : masks_) {
    Vec2 size = m->drawSize();
    if (size.x == 0 || size.y == 0) continue;
    Affine2 t = toScreen * m->transform().localToWorld() * Affine2::trs({}, 0, size);
    SDL_Rect b = quadBounds(t);
    if (!SDL_HasIntersection(&b, &view)) continue;
    maskItems_.push_back({m, t});
    box = unite(box, b);
  }
  maskBox_ = meet(box, view);
}

void Renderer::drawFrame() {
  if (!renderer_) return;
  syncWindowSize();
  stats_ = {};
  const Screen::View v = Screen::view();
  const SDL_Rect view{int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)),
                      int(std::lround(v.h))};
  const Affine2 toScreen = worldToScreen();
  textures_->setReferenceScale(v.h / Screen::kCanvasHeight);
  // The layout first: it tells which particle systems the canvases draw.
  auto* ui = runtime().system<UiSystem>();
  const std::vector<UiSystem::Node>* nodes = ui ? &ui->layout() : nullptr;
  collect(toScreen, view, ui);
  particles_->beginFrame();

  // Ask for every picture first, so the missing ones decode together.
  for (const Item& it : items_) {
    if (it.kind == 0) {
      auto* s = static_cast<const SpriteRenderer*>(it.what);
      Vec2 px = pixelSize(it.toScreen);
      textures_->find(s->sprite.path, px.x, px.y);
    } else {
      auto* ps = static_cast<const ParticleSystem*>(it.what);
      particles_->request(*ps, ParticleDrawer::inWorld(*ps, toScreen));
    }
  }
  for (const MaskItem& m : maskItems_)
    if (!m.mask->sprite.empty()) {
      Vec2 px = pixelSize(m.toScreen);
      textures_->find(m.mask->sprite.path, px.x, px.y);
    }
  if (nodes) painter_->request(*nodes);
  textures_->load();

  Draw::setBatching(true);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &view);

  bool anyMasked = std::any_of(items_.begin(), items_.end(), [](const Item& it) {
    return it.kind == 0 &&
           static_cast<const SpriteRenderer*>(it.what)->maskInteraction != MaskInteraction::None;
  });
  if (targetsLost_.exchange(false)) forgetComposed();
  if (anyMasked && ensureTargets()) composeMasks(view);

  std::size_t run = 0;
  for (std::size_t i = 0; i < items_.size();) {
    const Item& it = items_[i];
    if (it.kind == 1) {
      auto* ps = static_cast<const ParticleSystem*>(it.what);
      particles_->draw(*ps, ParticleDrawer::inWorld(*ps, toScreen));
      ++i;
      continue;
    }
    MaskInteraction mi = static_cast<const SpriteRenderer*>(it.what)->maskInteraction;
    if (mi == MaskInteraction::None) {
      drawSprite(it);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < items_.size() && items_[j].kind == 0 &&
           static_cast<const SpriteRenderer*>(items_[j].what)->maskInteraction == mi)
      ++j;
    drawMaskedRun(i, j, run++, view);
    i = j;
  }

  Draw::flush(renderer_);
  if (nodes) {
    painter_->draw(*nodes, view);
    stats_.uiItems = painter_->drawnLastFrame();
  }
  if (auto* toasts = runtime().system<ToastSystem>())
    if (const ToastQueue::Shown* shown = toasts->queue().current()) {
      Draw::flush(renderer_);
      SDL_RenderSetClipRect(renderer_, &view);
      ToastView::draw(renderer_, *texts_, *shown);
      stats_.toast = true;
    }
  Draw::flush(renderer_);
  Draw::setBatching(false);
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats_.particles = particles_->drawnThisFrame();
  texts_->endFrame();
}

bool Renderer::drawSprite(const Item& it) {
  auto* s = static_cast<const SpriteRenderer*>(it.what);
  Vec2 px = pixelSize(it.toScreen);
  const TextureCache::Texture* tex = textures_->find(s->sprite.path, px.x, px.y);
  if (!tex || !tex->texture) return tex != nullptr;
  Vec2 uv0{s->flipX ? 1.f : 0.f, s->flipY ? 1.f : 0.f};
  Vec2 uv1{s->flipX ? 0.f : 1.f, s->flipY ? 0.f : 1.f};
  SDL_Color col = Draw::color(s->color);
  Draw::pictureQuad(renderer_, tex->texture, tex->modeFor(col), tex->area(), it.toScreen,
                    {-0.5f, -0.5f}, {1, 1}, col, uv0, uv1);
  ++stats_.sprites;
  return true;
}

void Renderer::composeMasks(const SDL_Rect& view) {
  // Only where a masked sprite lies is the coverage read (an outside-mask run reads it beyond
  // the masks too, where it is empty anyway).
  SDL_Rect need{0, 0, 0, 0};
  for (const Item& it : items_)
    if (it.kind == 0 &&
        static_cast<const SpriteRenderer*>(it.what)->maskInteraction != MaskInteraction::None)
      need = unite(need, it.box);
  need = meet(meet(need, view), maskBox_);
  const std::uint64_t signature = maskSignature();
  if (coverageKnown_ && signature == coverageSignature_ && encloses(coverageArea_, need)) {
    stats_.masks = coverageMasks_;
    return;
  }

  // Clear what earlier masks covered, then draw this frame's where they are needed.
  SDL_SetRenderTarget(renderer_, coverage_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  if (coverageUsed_.w > 0 && coverageUsed_.h > 0) SDL_RenderFillRect(renderer_, &coverageUsed_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool whole = true;
  if (need.w > 0 && need.h > 0) {
    SDL_RenderSetClipRect(renderer_, &need);
    whole = drawMasks();
    Draw::flush(renderer_);
  }
  coverageUsed_ = need;
  coverageArea_ = need;
  coverageSignature_ = signature;
  // A picture still loading is missing from the union: draw it again once it is there.
  coverageKnown_ = whole;
  coverageMasks_ = stats_.masks;
  stats_.masksComposed = true;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &view);
}

std::uint64_t Renderer::maskSignature() {
  // The on-screen map covers the world transform, the size and the view (window size and
  // letterbox); the texture and its place on a page cover the picture and its rasterisation.
  std::uint64_t sum = 0;
  for (const MaskItem& m : maskItems_) {
    std::uint64_t h = mix(m.mask->slot(), m.mask->generation());
    for (float f :
         {m.toScreen.a, m.toScreen.b, m.toScreen.c, m.toScreen.d, m.toScreen.tx, m.toScreen.ty})
      h = mixFloat(h, f);
    if (!m.mask->sprite.empty()) {
      h = mix(h, std::hash<std::string>{}(m.mask->sprite.path));
      Vec2 px = pixelSize(m.toScreen);
      const TextureCache::Texture* t = textures_->find(m.mask->sprite.path, px.x, px.y);
      h = mix(h, reinterpret_cast<std::uintptr_t>(t ? t->texture : nullptr));
      if (t)
        for (float f : {t->pageMin.x, t->pageMin.y, t->pageMax.x, t->pageMax.y}) h = mixFloat(h, f);
    }
    sum += h;
  }
  return mix(sum, maskItems_.size());
}

bool Renderer::drawMasks() {
  bool whole = true;
  for (const MaskItem& m : maskItems_) {
    const SDL_Color white{255, 255, 255, 255};
    if (m.mask->sprite.empty()) {
      Draw::quad(renderer_, nullptr, SDL_BLENDMODE_BLEND, m.toScreen, {-0.5f, -0.5f}, {1, 1},
                 white);
    } else {
      Vec2 px = pixelSize(m.toScreen);
      const TextureCache::Texture* t = textures_->find(m.mask->sprite.path, px.x, px.y);
      if (!t || !t->texture) {
        whole = whole && t != nullptr;  // null: not loaded yet; no texture: it cannot load
        continue;
      }
      Draw::pictureQuad(renderer_, t->texture, t->modeFor(white), t->area(), m.toScreen,
                        {-0.5f, -0.5f}, {1, 1}, white);
    }
    ++stats_.masks;
  }
  return whole;
}

void Renderer::drawMaskedRun(std::size_t first, std::size_t last, std::size_t run,
                             const SDL_Rect& view) {
  const bool inside = static_cast<const SpriteRenderer*>(items_[first].what)->maskInteraction ==
                      MaskInteraction::VisibleInsideMask;
  if (!masksWork_) {
    if (!warnedMasks_) {
      warnedMasks_ = true;
      platform::log::error("renderer: {} cannot compose sprite masks; masked sprites are {}",
                           driverName(), inside ? "hidden" : "drawn whole");
    }
    if (!inside)
      for (std::size_t i = first; i < last; ++i) drawSprite(items_[i]);
    return;
  }
  if (maskItems_.empty()) {
    if (!inside)
      for (std::size_t i = first; i < last; ++i) drawSprite(items_[i]);
    return;
  }
  SDL_Rect area{0, 0, 0, 0};
  for (std::size_t i = first; i < last; ++i) area = unite(area, items_[i].box);
  area = meet(area, view);
  if (inside) area = meet(area, maskBox_);
  if (area.w <= 0 || area.h <= 0) return;

  Draw::flush(renderer_);
  Layer* layer = layerFor(run);
  bool keep = run < kKeptRuns;
  if (!layer) {
    layer = &layers_.at(0);
    keep = false;
  }
  const std::uint64_t signature = runSignature(first, last, inside, area);
  if (keep && layer->known && layer->signature == signature) {
    stats_.sprites += int(last - first);
  } else {
    // The run, alone on a clear (premultiplied) layer...
    SDL_SetRenderTarget(renderer_, layer->texture);
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool whole = true;
    for (std::size_t i = first; i < last; ++i) whole = drawSprite(items_[i]) && whole;
    Draw::flush(renderer_);
    // ...kept where the masks cover it (or where they do not)...
    SDL_SetTextureBlendMode(coverage_, inside ? keepInside_ : keepOutside_);
    SDL_RenderCopy(renderer_, coverage_, &area, &area);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &view);
    layer->known = keep && whole && coverageKnown_;
    layer->signature = signature;
    ++stats_.maskedRunsRedrawn;
  }
  // ...and laid over the frame.
  SDL_RenderCopy(renderer_, layer->texture, &area, &area);
  ++stats_.maskedRuns;
}

std::uint64_t Renderer::runSignature(std::size_t first, std::size_t last, bool inside,
                                     const SDL_Rect& area) {
  // What the layer's pixels depend on: the coverage, the box and, in draw order, each
  // sprite's picture, place on screen, tint and flips.
  std::uint64_t h = mix(coverageSignature_, inside ? 1 : 2);
  for (int v : {area.x, area.y, area.w, area.h}) h = mix(h, std::uint32_t(v));
  for (std::size_t i = first; i < last; ++i) {
    const Item& it = items_[i];
    auto* s = static_cast<const SpriteRenderer*>(it.what);
    h = mix(mix(h, s->slot()), s->generation());
    for (float f : {it.toScreen.a, it.toScreen.b, it.toScreen.c, it.toScreen.d, it.toScreen.tx,
                    it.toScreen.ty})
      h = mixFloat(h, f);
    const SDL_Color c = Draw::color(s->color);
    h = mix(h, std::uint64_t(c.r) | std::uint64_t(c.g) << 8 | std::uint64_t(c.b) << 16 |
                   std::uint64_t(c.a) << 24 | std::uint64_t(s->flipX) << 32 |
                   std::uint64_t(s->flipY) << 33);
    h = mix(h, std::hash<std::string>{}(s->sprite.path));
    Vec2 px = pixelSize(it.toScreen);
    const TextureCache::Texture* t = textures_->find(s->sprite.path, px.x, px.y);
    h = mix(h, reinterpret_cast<std::uintptr_t>(t ? t->texture : nullptr));
    if (t)
      for (float f : {t->pageMin.x, t->pageMin.y, t->pageMax.x, t->pageMax.y}) h = mixFloat(h, f);
  }
  return h;
}

// ---------------------------------------------------------------- capture

Renderer::Capture Renderer::capture() {
  Capture c;
  if (!renderer_) {
    c.width = Screen::width();
    c.height = Screen::height();
    c.rgb.assign(std::size_t(c.width) * std::size_t(c.height) * 3, 0);
    return c;
  }
  drawFrame();
  SDL_GetRendererOutputSize(renderer_, &c.width, &c.height);
  c.rgb.resize(std::size_t(c.width) * std::size_t(c.height) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, c.rgb.data(), c.width * 3) !=
      0) {
    platform::log::error("renderer: cannot read the screen: {}", SDL_GetError());
    std::fill(c.rgb.begin(), c.rgb.end(), 0);
  }
  return c;
}

bool Renderer::savePng(const std::filesystem::path& file) {
  Capture c = capture();
  if (c.width <= 0 || c.height <= 0) return false;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.rgb.data(), c.width, c.height, 24,
                                                      c.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    platform::log::error("renderer: cannot save {}: {}", file.string(), SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    platform::log::error("renderer: cannot save {}: {}", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
