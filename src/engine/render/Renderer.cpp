// The renderer's frame: the draw list of the world (sprites and particles in draw order),
// drawing it with the masked runs, the UI canvases and the toast. The window lives in
// RendererWindow.cpp, mask composition in RendererMasks.cpp, capture in RendererCapture.cpp.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneLibrary.h"
#include "engine/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemUpdater.h"
#include "engine/render/Draw.h"
#include "engine/render/DrawHash.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/ScreenRects.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/ToastView.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToastSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/Log.h"

namespace engine {

SALON_SYSTEM(Renderer);

using namespace screen_rects;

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

}  // namespace

// ---------------------------------------------------------------- construction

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

std::vector<const GameObject*> Renderer::drawnObjects() const {
  std::vector<const GameObject*> out;
  out.reserve(items_.size());
  for (const Item& item : items_)
    out.push_back(item.kind == 0 ? &static_cast<const SpriteRenderer*>(item.what)->gameObject()
                                 : &static_cast<const ParticleSystem*>(item.what)->gameObject());
  return out;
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
  const auto start = std::chrono::steady_clock::now();
  drawFrame();
  // A frame that looks as the last one is not presented: the window keeps showing it.
  if (stats_.drawn) {
    present();
    ++framesDrawn_;
  } else {
    ++framesSkipped_;
  }
  stats_.renderSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::present() {
  if (!renderer_) return;
  SDL_RenderPresent(renderer_);
  // What the back buffer holds after a swap is undefined.
  windowHolds_ = false;
}

void Renderer::setIncremental(bool on) {
  if (on == incremental_) return;
  incremental_ = on;
  damage_.reset();
  windowHolds_ = false;
}

bool Renderer::ensureFrameTarget() {
  if (frame_ && frameW_ == screenW_ && frameH_ == screenH_) return true;
  dropFrameTarget();
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             screenW_, screenH_);
  if (!frame_) return false;
  // Copied to the window pixel for pixel, as it is.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  frameW_ = screenW_;
  frameH_ = screenH_;
  damage_.reset();
  return true;
}

void Renderer::dropFrameTarget() {
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frameW_ = frameH_ = 0;
  damage_.reset();
}

void Renderer::backToFrame() {
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, &drawClip_);
}

void Renderer::listForDamage(const Affine2& toScreen, const std::vector<UiSystem::Node>* nodes,
                             bool toast) {
  using namespace draw_hash;
  damage_.begin();
  auto textureHash = [](std::uint64_t h, const TextureCache::Texture* t) {
    h = mixPointer(h, t);
    if (!t) return h;
    h = mixPointer(h, t->texture);
    for (float f : {t->pageMin.x, t->pageMin.y, t->pageMax.x, t->pageMax.y, t->trimMin.x,
                    t->trimMin.y, t->trimMax.x, t->trimMax.y})
      h = mixFloat(h, f);
    return mix(h, std::uint64_t(t->opaque) | std::uint64_t(t->shared) << 1);
  };
  for (const Item& it : items_) {
    if (it.kind == 1) {
      auto* ps = static_cast<const ParticleSystem*>(it.what);
      SDL_Rect box{0, 0, 0, 0};
      const std::uint64_t h =
          particles_->footprint(*ps, ParticleDrawer::inWorld(*ps, toScreen), Color::white(), box);
      damage_.add(mix(mixPointer(1, ps), ps->generation()), h, box);
      continue;
    }
    auto* s = static_cast<const SpriteRenderer*>(it.what);
    std::uint64_t h = mixAffine(0, it.toScreen);
    const SDL_Color c = Draw::color(s->color);
    h = mix(h, std::uint64_t(c.r) | std::uint64_t(c.g) << 8 | std::uint64_t(c.b) << 16 |
                   std::uint64_t(c.a) << 24 | std::uint64_t(s->flipX) << 32 |
                   std::uint64_t(s->flipY) << 33 | std::uint64_t(s->maskInteraction) << 34);
    h = mix(h, std::hash<std::string>{}(s->sprite.path));
    Vec2 px = pixelSize(it.toScreen);
    h = textureHash(h, textures_->find(s->sprite.path, px.x, px.y));
    damage_.add(mix(mixPointer(0, s), s->generation()), h, it.box);
  }
  for (const MaskItem& m : maskItems_) {
    std::uint64_t h = mixAffine(0, m.toScreen);
    if (!m.mask->sprite.empty()) {
      h = mix(h, std::hash<std::string>{}(m.mask->sprite.path));
      Vec2 px = pixelSize(m.toScreen);
      h = textureHash(h, textures_->find(m.mask->sprite.path, px.x, px.y));
    }
    damage_.addMask(mix(mixPointer(2, m.mask), m.mask->generation()), h, quadBounds(m.toScreen));
  }
  if (nodes) {
    const Affine2 toCanvasScreen = UiSystem::canvasToScreen();
    for (const UiSystem::Node& n : *nodes) {
      SDL_Rect box{0, 0, 0, 0};
      const std::uint64_t h = painter_->footprint(n, toCanvasScreen, box);
      if (box.w > 0 && box.h > 0) damage_.add(mixPointer(3, n.object), h, box);
    }
  }
  // A toast fades in and out: while one shows, the whole window is drawn each frame.
  if (toast) damage_.add(4, ++toastFrames_, {0, 0, screenW_, screenH_});
}

void Renderer::finish() {
  if (!renderer_) return;
  // Reading a pixel cannot be answered before every draw ahead of it is done.
  SDL_Rect one{0, 0, 1, 1};
  Uint8 pixel[4];
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

Renderer::TextureBytes Renderer::textureBytes() const {
  TextureBytes b;
  if (!renderer_) return b;
  b.pictures = textures_->ownBytes();
  b.atlasPages = textures_->atlas().pageBytes();
  b.atlasUsed = textures_->atlas().usedBytes();
  b.maskLayers = maskLayerBytes();
  b.texts = texts_->textureBytes();
  b.decoded = textures_->decodedBytes();
  return b;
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

void Renderer::prepareScene(const Affine2& toScreen) {
  // What the scene can show: every picture its file and templates name, and those of the
  // objects that came with it from the scene before.
  const auto& named = runtime().library().scenePictures();
  std::set<std::string> keep(named.begin(), named.end());
  std::vector<std::pair<const SpriteAsset*, Affine2>> sized;
  runtime().first(
      [&](GameObject& o) {
        for (const auto& c : o.components()) {
          const SpriteAsset* art = nullptr;
          Vec2 size;
          if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
            art = &s->sprite;
            size = s->drawSize();
          } else if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) {
            art = &m->sprite;
            size = m->drawSize();
          } else if (auto* i = dynamic_cast<const Image*>(c.get())) {
            art = &i->sprite;
          } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
            art = &p->sprite;
          }
          if (!art || art->empty()) continue;
          keep.insert(art->path);
          if (size.x != 0 && size.y != 0)
            sized.push_back(
                {art, toScreen * o.transform().localToWorld() * Affine2::trs({}, 0, size)});
        }
        return false;
      },
      false);
  // Pictures of the scene before that this one never shows let go of their own textures
  // (the large ones); those on shared atlas pages stay, since a page cannot give back a part.
  if (textures_->dropExcept(keep)) forgetComposed();
  // Sprites and masks, shown or not, at the size they would be drawn now; every other
  // picture at its own size on this screen, once the frame has asked for what it shows (a
  // picture asked for at the size it is drawn is not made at another size as well).
  for (const auto& [art, m] : sized) {
    Vec2 px = pixelSize(m);
    textures_->find(art->path, px.x, px.y);
  }
  scenePictures_.assign(keep.begin(), keep.end());
}

void Renderer::drawFrame() {
  if (!renderer_) return;
  bool whole = false;
  if (rebuildRequested_.exchange(false)) {
    rebuildTextures();
    whole = true;
  }
  if (windowChanged_.exchange(false)) whole = true;
  syncWindowSize();
  stats_ = {};
  const Screen::View v = Screen::view();
  const SDL_Rect view{int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)),
                      int(std::lround(v.h))};
  const Affine2 toScreen = worldToScreen();
  // A scene's first frame readies every picture the scene can show (its sprites' and those
  // its behaviours hold, its templates'), all decoded together here, so that no later frame
  // of it decodes one.
  const bool firstOfScene = runtime().sceneLoads() != sceneDrawn_;
  if (firstOfScene) {
    sceneDrawn_ = runtime().sceneLoads();
    prepareScene(worldToScreen());
  }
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
  if (firstOfScene) textures_->prepare(scenePictures_);
  textures_->load(firstOfScene);

  // What to draw again: all of it when the kept frame cannot be trusted (a new scene, a
  // changed view, textures made or freed since, which may reuse a freed one's name), else the
  // boxes of what changed.
  const ToastQueue::Shown* shown = nullptr;
  if (auto* toasts = runtime().system<ToastSystem>()) shown = toasts->queue().current();
  const bool kept = incremental_ && ensureFrameTarget();
  if (!kept) dropFrameTarget();
  whole = whole || !kept || firstOfScene || !SDL_RectEquals(&view, &damageView_) ||
          textures_->generation() != damageTextures_;
  listForDamage(toScreen, nodes, shown != nullptr);
  const SDL_Rect window{0, 0, screenW_, screenH_};
  std::vector<SDL_Rect> rects = damage_.finish(window, whole);
  whole = damage_.wasWhole();
  damageView_ = view;
  damageTextures_ = textures_->generation();
  if (rects.empty()) {
    // Nothing changed. The window still needs the picture when it was presented since (a
    // screenshot of a frame that drew nothing): from the kept frame, or drawn whole.
    texts_->endFrame();
    if (windowHolds_) return;
    if (!frame_) {
      rects.assign(1, window);
      whole = true;
    }
  }
  stats_.drawn = !rects.empty();
  stats_.passes = int(rects.size());
  stats_.drawnPixels = stats_.drawn ? damage_.area() : 0;

  Draw::setBatching(true);
  SDL_SetRenderTarget(renderer_, frame_);
  if (stats_.drawn) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (whole) SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawClip_ = view;
    SDL_RenderSetClipRect(renderer_, &view);

    // The part of the window masked sprites lie in: the mask targets need no more.
    SDL_Rect maskedBox{0, 0, 0, 0};
    for (const Item& it : items_)
      if (it.kind == 0 &&
          static_cast<const SpriteRenderer*>(it.what)->maskInteraction != MaskInteraction::None)
        maskedBox = unite(maskedBox, it.box);
    maskedBox = meet(maskedBox, view);
    const bool anyMasked = maskedBox.w > 0 && maskedBox.h > 0;
    // Window-sized targets cost megabytes each: a scene whose first frame shows no masked
    // sprite lets them go (a later masked frame makes them again).
    if (firstOfScene && !anyMasked) dropTargets();
    if (anyMasked && ensureTargets(maskedBox, firstOfScene)) composeMasks(view);

    for (const SDL_Rect& r : rects) drawPass(r, view, toScreen, nodes, whole);
    if (shown) {
      Draw::flush(renderer_);
      SDL_RenderSetClipRect(renderer_, &view);
      ToastView::draw(renderer_, *texts_, *shown);
      stats_.toast = true;
    }
    Draw::flush(renderer_);
    stats_.uiItems = painter_->drawnLastFrame();
  }
  Draw::setBatching(false);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  windowHolds_ = true;
  stats_.particles = particles_->drawnThisFrame();
  texts_->endFrame();
}

void Renderer::drawPass(const SDL_Rect& box, const SDL_Rect& view, const Affine2& toScreen,
                        const std::vector<UiSystem::Node>* nodes, bool whole) {
  Draw::flush(renderer_);
  if (!whole) {
    // The box is drawn from black up, as the whole frame is.
    SDL_RenderSetClipRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect clip = whole ? view : meet(box, view);
  if (clip.w <= 0 || clip.h <= 0) return;
  drawClip_ = clip;
  SDL_RenderSetClipRect(renderer_, &clip);
  // What a frame draws is counted once, not once a pass.
  stats_.sprites = stats_.maskedRuns = 0;
  particles_->beginFrame();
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
    drawMaskedRun(i, j, run++, clip);
    i = j;
  }
  Draw::flush(renderer_);
  if (nodes) painter_->draw(*nodes, clip);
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

}  // namespace engine
