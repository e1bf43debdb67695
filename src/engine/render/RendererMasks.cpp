// Sprite masks: the coverage texture (the union of every mask), the layer textures of the
// masked runs, and what lets both be kept from frame to frame (their signatures).
#include <algorithm>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/render/Draw.h"
#include "engine/render/DrawHash.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenRects.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "platform/Log.h"

namespace engine {

using namespace screen_rects;
using draw_hash::mix;
using draw_hash::mixFloat;

bool Renderer::ensureTargets(const SDL_Rect& need, bool refit) {
  // The targets cover a box of the window around what the masked sprites need (a margin so
  // that a sprite moving a little keeps them), not the whole window: each costs 4 bytes a
  // pixel. They grow when a frame needs more; a scene's first frame fits them to its need.
  constexpr int kStep = 64;
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  auto down = [](int v) { return v / kStep * kStep; };
  const int x0 = down(std::max(0, need.x - kStep / 2)), y0 = down(std::max(0, need.y - kStep / 2));
  const int x1 = down(need.x + need.w + kStep / 2 + kStep - 1),
            y1 = down(need.y + need.h + kStep / 2 + kStep - 1);
  SDL_Rect fitted = meet({x0, y0, x1 - x0, y1 - y0}, screen);
  if (fitted.w <= 0 || fitted.h <= 0) fitted = {0, 0, 1, 1};
  const bool sameScreen = targetScreenW_ == screenW_ && targetScreenH_ == screenH_;
  if (coverage_ && sameScreen && encloses(targetBox_, need) &&
      (!refit || SDL_RectEquals(&targetBox_, &fitted)))
    return masksWork_;
  const SDL_Rect box = coverage_ && sameScreen && !refit ? unite(targetBox_, fitted) : fitted;
  dropTargets();
  targetBox_ = box;
  targetW_ = box.w;
  targetH_ = box.h;
  targetScreenW_ = screenW_;
  targetScreenH_ = screenH_;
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
    backToFrame();
  }
  return masksWork_;
}

Affine2 Renderer::shiftedOntoTargets(Affine2 m) const {
  m.tx -= float(targetBox_.x);
  m.ty -= float(targetBox_.y);
  return m;
}

SDL_Rect Renderer::onTargets(const SDL_Rect& r) const {
  return {r.x - targetBox_.x, r.y - targetBox_.y, r.w, r.h};
}

void Renderer::dropTargets() {
  if (coverage_) SDL_DestroyTexture(coverage_);
  coverage_ = nullptr;
  targetBox_ = {0, 0, 0, 0};
  targetW_ = targetH_ = 0;
  for (Layer& l : layers_) SDL_DestroyTexture(l.texture);
  layers_.clear();
  coverageUsed_ = {0, 0, 0, 0};
  coverageKnown_ = false;
}

std::size_t Renderer::maskLayerBytes() const {
  const std::size_t one = std::size_t(targetW_) * std::size_t(targetH_) * 4;
  return (coverage_ ? one : 0) + layers_.size() * one;
}

void Renderer::forgetComposed() {
  coverageKnown_ = false;
  coverageUsed_ = targetBox_;  // whatever it holds now, all of it goes
  for (Layer& l : layers_) l.known = false;
}

Renderer::Layer* Renderer::layerFor(std::size_t run) {
  // Drawing into the kept frame, a run is composed again only inside the box a pass draws,
  // which is seldom the box of the frame before: one layer serves every run.
  const std::size_t index = frame_ ? 0 : std::min(run, kKeptRuns);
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
  // (The coverage covers targetBox_ of the window: window pixels are moved onto it.)
  SDL_SetRenderTarget(renderer_, coverage_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  const SDL_Rect used = onTargets(meet(coverageUsed_, targetBox_));
  if (used.w > 0 && used.h > 0) SDL_RenderFillRect(renderer_, &used);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool whole = true;
  if (need.w > 0 && need.h > 0) {
    const SDL_Rect clip = onTargets(need);
    SDL_RenderSetClipRect(renderer_, &clip);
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
  backToFrame();
}

bool Renderer::masksAsSeen() const {
  if (!masksSeenKnown_ || masksSeenTextures_ != textures_->generation() ||
      masksSeen_.size() != maskItems_.size())
    return false;
  for (std::size_t i = 0; i < maskItems_.size(); ++i) {
    const MaskItem& m = maskItems_[i];
    const MaskSeen& seen = masksSeen_[i];
    const Affine2& a = m.toScreen;
    const Affine2& b = seen.toScreen;
    if (seen.mask != m.mask || seen.generation != m.mask->generation() || a.a != b.a ||
        a.b != b.b || a.c != b.c || a.d != b.d || a.tx != b.tx || a.ty != b.ty ||
        seen.path != m.mask->sprite.path)
      return false;
  }
  return true;
}

std::uint64_t Renderer::maskSignature() {
  // Most frames change no mask: comparing with what the last signature was made of is far
  // cheaper than looking every mask's texture up and hashing it all again.
  if (masksAsSeen()) return masksSeenSignature_;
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
  masksSeen_.clear();
  for (const MaskItem& m : maskItems_)
    masksSeen_.push_back({m.mask, m.mask->generation(), m.toScreen, m.mask->sprite.path});
  masksSeenTextures_ = textures_->generation();
  masksSeenSignature_ = mix(sum, maskItems_.size());
  masksSeenKnown_ = true;
  return masksSeenSignature_;
}

bool Renderer::drawMasks() {
  bool whole = true;
  for (const MaskItem& m : maskItems_) {
    const SDL_Color white{255, 255, 255, 255};
    const Affine2 onCoverage = shiftedOntoTargets(m.toScreen);
    if (m.mask->sprite.empty()) {
      Draw::quad(renderer_, nullptr, SDL_BLENDMODE_BLEND, onCoverage, {-0.5f, -0.5f}, {1, 1},
                 white);
    } else {
      Vec2 px = pixelSize(m.toScreen);
      const TextureCache::Texture* t = textures_->find(m.mask->sprite.path, px.x, px.y);
      if (!t || !t->texture) {
        whole = whole && t != nullptr;  // null: not loaded yet; no texture: it cannot load
        continue;
      }
      Draw::pictureQuad(renderer_, t->texture, t->modeFor(white), t->area(), onCoverage,
                        {-0.5f, -0.5f}, {1, 1}, white);
    }
    ++stats_.masks;
  }
  return whole;
}

void Renderer::drawMaskedRun(std::size_t first, std::size_t last, std::size_t run,
                             const SDL_Rect& view) {
  // `view`: the part of the window this pass draws.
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
  // The targets cover targetBox_, which holds every masked sprite of the frame.
  area = meet(area, targetBox_);
  if (area.w <= 0 || area.h <= 0) return;
  const SDL_Rect onLayer = onTargets(area);
  Layer* layer = layerFor(run);
  bool keep = run < kKeptRuns && !frame_;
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
    SDL_RenderSetClipRect(renderer_, &onLayer);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &onLayer);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool whole = true;
    for (std::size_t i = first; i < last; ++i) {
      Item moved = items_[i];
      moved.toScreen = shiftedOntoTargets(moved.toScreen);
      whole = drawSprite(moved) && whole;
    }
    Draw::flush(renderer_);
    // ...kept where the masks cover it (or where they do not)...
    SDL_SetTextureBlendMode(coverage_, inside ? keepInside_ : keepOutside_);
    SDL_RenderCopy(renderer_, coverage_, &onLayer, &onLayer);
    backToFrame();
    layer->known = keep && whole && coverageKnown_;
    layer->signature = signature;
    ++stats_.maskedRunsRedrawn;
  }
  // ...and laid over the frame.
  SDL_RenderCopy(renderer_, layer->texture, &onLayer, &area);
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

}  // namespace engine
