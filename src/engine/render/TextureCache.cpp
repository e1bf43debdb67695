// The texture table: which picture has which textures, what is queued, and when work goes to
// the frame or to the background threads.
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ArtInfo.h"
#include "engine/render/FrameDecode.h"
#include "platform/Log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, AssetReader assets, RasterCache raster)
    : assets_(std::move(assets)),
      decoder_(std::move(raster)),
      upload_(renderer),
      workers_([this](Job& job) { decoder_.decode(job); }) {
  // PNG support may be loaded on first use; do it here, before worker threads decode.
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
    maxTextureSize_ = std::min({4096, info.max_texture_width, info.max_texture_height});
}

TextureCache::~TextureCache() {
  workers_.stop();
  clear();
  IMG_Quit();
}

void TextureCache::clear() {
  ++generation_;
  // Work under way finishes on its own; what it makes is thrown away when it arrives.
  workers_.drop();
  inFlight_.clear();
  for (auto& [name, pic] : pictures_)
    for (auto& v : pic.variants)
      if (v.tex.texture && !v.tex.shared) SDL_DestroyTexture(v.tex.texture);
  pictures_.clear();
  upload_.atlas().clear();
  for (auto& job : queue_)
    if (job.surface) SDL_FreeSurface(job.surface);
  queue_.clear();
  afterFrame_.clear();
}

std::size_t TextureCache::textureCount() const {
  std::size_t n = 0;
  for (const auto& [name, pic] : pictures_) n += pic.variants.size();
  return n;
}

std::size_t TextureCache::ownBytes() const {
  std::size_t n = 0;
  for (const auto& [name, pic] : pictures_)
    for (const Variant& v : pic.variants)
      if (v.tex.texture && !v.tex.shared)
        n += std::size_t(v.tex.width) * std::size_t(v.tex.height) * 4;
  return n;
}

std::size_t TextureCache::decodedBytes() const {
  auto bytesOf = [](const Job& j) {
    return j.surface ? std::size_t(j.surface->pitch) * std::size_t(j.surface->h) : 0;
  };
  std::size_t n = workers_.finishedBytes();
  for (const Job& j : queue_) n += bytesOf(j);
  return n;
}

int TextureCache::stepFor(float scale) {
  if (!(scale > 0)) return -40;
  return std::clamp(int(std::ceil(std::log2(scale) * 4.f - 1e-3f)), -40, 40);
}

TextureCache::Picture& TextureCache::picture(const std::string& asset) {
  auto it = pictures_.find(asset);
  if (it != pictures_.end()) return it->second;
  // Read once, here on the main thread; every size of the picture is decoded from these bytes.
  Picture p;
  std::string error;
  if (auto bytes = assets_.tryBytes(asset, error)) {
    p.natural = ArtInfo::sizeOf(*bytes, ArtInfo::isSvg(asset));
    p.bytes = std::make_shared<const std::string>(std::move(*bytes));
  } else {
    platform::log::error("picture {}: {}", asset, error);
    p.failed = true;
  }
  return pictures_.emplace(asset, std::move(p)).first->second;
}

TextureCache::Job TextureCache::job(const std::string& asset, int step, int width) {
  Job j;
  j.asset = asset;
  j.step = step;
  j.width = width;
  j.bytes = picture(asset).bytes;
  return j;
}

Vec2 TextureCache::naturalSize(const std::string& asset) {
  return picture(asset).natural;
}

const TextureCache::Texture* TextureCache::find(const std::string& asset, float pixelWidth,
                                                float pixelHeight) {
  Picture& pic = picture(asset);
  if (pic.failed) return pic.variants.empty() ? nullptr : &pic.variants.front().tex;
  if (!ArtInfo::isSvg(asset) || pic.natural.x <= 0 || pic.natural.y <= 0) {
    if (!pic.variants.empty()) return &pic.variants.front().tex;
    queue(asset, kNatural, 0);
    return nullptr;
  }
  const int want = stepAt(pic, pixelWidth, pixelHeight);
  // A variant a step smaller (slightly magnified) or up to two steps larger (minified) looks
  // as good; using it spares a rasterisation while a sprite pulses or a tween scales it.
  const Variant* best = nullptr;
  for (const Variant& v : pic.variants) {
    if (v.step < want - 1 || v.step > want + 2) continue;
    if (!best || std::abs(v.step - want) < std::abs(best->step - want)) best = &v;
  }
  if (best) return &best->tex;
  queue(asset, want, widthAt(pic, want));
  // Until the sharper texture exists, any size of the picture stands in for it.
  const Variant* any = nullptr;
  for (const Variant& v : pic.variants)
    if (!any || std::abs(v.step - want) < std::abs(any->step - want)) any = &v;
  return any ? &any->tex : nullptr;
}

int TextureCache::stepAt(const Picture& pic, float pixelWidth, float pixelHeight) const {
  float scale = std::max(pixelWidth / pic.natural.x, pixelHeight / pic.natural.y);
  int want = stepFor(scale);
  // Never below the picture's own size on this screen: shrunken sprites are minified from it.
  if (referenceScale_ > 0) want = std::max(want, stepFor(referenceScale_));
  // The largest raster must fit a texture.
  float fit = float(maxTextureSize_) / std::max(pic.natural.x, pic.natural.y);
  return std::min(want, int(std::floor(std::log2(fit) * 4.f)));
}

int TextureCache::widthAt(const Picture& pic, int step) {
  return std::max(1, int(std::ceil(pic.natural.x * scaleOf(step))));
}

void TextureCache::queue(const std::string& asset, int step, int width) {
  // Already on the background threads; unless nothing stands in for it meanwhile, then it
  // is decoded now as well (the later copy is dropped when it arrives).
  if (!inFlight_.empty() && inFlight_.count({asset, step}) && !picture(asset).variants.empty())
    return;
  for (const Job& j : queue_)
    if (j.step == step && j.asset == asset) return;
  queue_.push_back(job(asset, step, width));
}

bool TextureCache::ownSize(const std::string& asset, int& step, int& width) {
  Picture& pic = picture(asset);
  step = kNatural;
  width = 0;
  if (ArtInfo::isSvg(asset) && pic.natural.x > 0 && pic.natural.y > 0) {
    const int reference = referenceScale_ > 0 ? stepFor(referenceScale_) : 0;
    float fit = float(maxTextureSize_) / std::max(pic.natural.x, pic.natural.y);
    step = std::min(reference, int(std::floor(std::log2(fit) * 4.f)));
    width = widthAt(pic, step);
  }
  return !pic.failed;
}

bool TextureCache::dropExcept(const std::set<std::string>& assets) {
  bool dropped = false;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& pic = it->second;
    if (assets.count(it->first)) {
      ++it;
      continue;
    }
    std::erase_if(pic.variants, [&](const Variant& v) {
      if (v.tex.shared || !v.tex.texture) return false;
      SDL_DestroyTexture(v.tex.texture);
      dropped = true;
      return true;
    });
    if (pic.variants.empty() && !pic.failed)
      it = pictures_.erase(it);
    else
      ++it;
  }
  // An atlas page none of these pictures lies on goes whole, with every picture on it.
  std::set<SDL_Texture*> used;
  for (const auto& [name, pic] : pictures_)
    if (assets.count(name))
      for (const Variant& v : pic.variants)
        if (v.tex.shared) used.insert(v.tex.texture);
  const std::set<SDL_Texture*> gone = upload_.atlas().dropPagesExcept(used);
  if (!gone.empty()) {
    dropped = true;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      std::erase_if(it->second.variants,
                    [&](const Variant& v) { return v.tex.shared && gone.count(v.tex.texture); });
      if (it->second.variants.empty() && !it->second.failed)
        it = pictures_.erase(it);
      else
        ++it;
    }
  }
  if (dropped) ++generation_;
  return dropped;
}

bool TextureCache::holdsOnly(const std::set<std::string>& assets) const {
  for (const auto& [name, pic] : pictures_)
    if (!pic.variants.empty() && !assets.count(name)) return false;
  return true;
}

void TextureCache::prepareOnDisk(const std::vector<Wanted>& pictures) {
  for (const Wanted& w : pictures) {
    if (w.asset.empty()) continue;
    int step = kNatural, width = 0;
    if (!ownSize(w.asset, step, width)) continue;
    if (step != kNatural && (w.pixels.x > 0 || w.pixels.y > 0)) {
      step = stepAt(picture(w.asset), w.pixels.x, w.pixels.y);
      width = widthAt(picture(w.asset), step);
    }
    // Asked for already (another copy of a sprite drawn at the same size).
    if (std::any_of(afterFrame_.begin(), afterFrame_.end(),
                    [&](const Job& j) { return j.step == step && j.asset == w.asset; }))
      continue;
    if (!decoder_.keepsRasters()) {
      // Nowhere to keep rasters: they become textures.
      const Picture& pic = picture(w.asset);
      if (inFlight_.count({w.asset, step}) ||
          std::any_of(pic.variants.begin(), pic.variants.end(),
                      [&](const Variant& v) { return v.step == step; }))
        continue;
      inFlight_.insert({w.asset, step});
      afterFrame_.push_back(job(w.asset, step, width));
      continue;
    }
    // Only rasterised SVGs are kept on disk; a PNG is read as it is.
    if (!ArtInfo::isSvg(w.asset) || width <= 0) continue;
    Job disk = job(w.asset, step, width);
    disk.diskOnly = true;
    afterFrame_.push_back(std::move(disk));
  }
}

void TextureCache::prepare(const std::vector<std::string>& assets) {
  for (const std::string& asset : assets) {
    if (asset.empty()) continue;
    Picture& pic = picture(asset);
    if (pic.failed || !pic.variants.empty()) continue;
    // Already asked for at the size it is drawn: that one will do.
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.asset == asset; }))
      continue;
    int step = kNatural, width = 0;
    ownSize(asset, step, width);
    queue(asset, step, width);
  }
}

void TextureCache::handOverAfterFrame() {
  if (afterFrame_.empty()) return;
  // What the frame made meanwhile (the scene's own pictures, at the same size) is not made
  // again: it has its texture, and its raster is in the raster cache already.
  std::vector<Job> jobs;
  for (Job& j : afterFrame_) {
    const Picture& pic = picture(j.asset);
    if (!has(pic, j.step)) {
      jobs.push_back(std::move(j));
    } else if (!j.diskOnly) {
      inFlight_.erase({j.asset, j.step});
    }
  }
  afterFrame_.clear();
  workers_.add(jobs);
}

std::size_t TextureCache::inBackground() const {
  return inFlight_.size();
}

void TextureCache::finishBackground() {
  handOverAfterFrame();
  workers_.waitIdle();
  load(true);
}

void TextureCache::load(bool everything) {
  loadNow(everything);
  // Only now, with this frame's own pictures done, may the background threads start on those
  // of later scenes: they would take cores from this frame's decoding, and rasterise again
  // what the frame was about to make.
  handOverAfterFrame();
}

void TextureCache::loadNow(bool everything) {
  for (const std::string& line : decoder_.rasterNotes()) platform::log::error("{}", line);
  // What the background threads finished becomes textures first, within a budget: making a
  // texture copies its pixels, and a frame that made them all at once would be a hitch.
  std::vector<Job> done = workers_.takeFinished(kUploadBytesPerFrame, everything);
  if (!done.empty()) ++generation_;
  for (const Job& job : done) inFlight_.erase({job.asset, job.step});
  uploadAll(done);

  if (queue_.empty()) return;
  // Pictures with nothing to stand in for them are decoded now; sharper textures of pictures
  // that have one wait for the background threads.
  std::vector<Job> now, later;
  for (Job& job : queue_) {
    const Picture& pic = picture(job.asset);
    if (everything || pic.variants.empty())
      now.push_back(std::move(job));
    else
      later.push_back(std::move(job));
  }
  queue_.clear();
  for (const Job& job : later) inFlight_.insert({job.asset, job.step});
  workers_.add(later);
  if (now.empty()) return;
  // Atlas pages are made after decoding: each is only as tall as the part of its pictures that
  // shows anything, which is known once they are decoded.
  std::vector<Vec2> natural;
  natural.reserve(now.size());
  for (const Job& job : now) natural.push_back(picture(job.asset).natural);
  FrameDecode::decodeAll(decoder_, now, natural);
  ++generation_;
  uploadAll(now);
}

bool TextureCache::has(const Picture& pic, int step) const {
  return std::any_of(pic.variants.begin(), pic.variants.end(),
                     [&](const Variant& v) { return v.step == step; });
}

void TextureCache::uploadAll(std::vector<Job>& jobs) {
  // Placed on atlas pages together, so that a new page is only as tall as the batch needs.
  std::vector<bool> wanted;
  wanted.reserve(jobs.size());
  for (const Job& job : jobs) wanted.push_back(!has(picture(job.asset), job.step));
  const auto placed = upload_.place(jobs, wanted);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    Picture& pic = picture(job.asset);
    if (!job.surface) {
      if (!pic.failed) platform::log::error("picture {}: {}", job.asset, job.error);
      pic.failed = true;
      continue;
    }
    if (has(pic, job.step)) {  // made meanwhile (a frame needed it at once)
      SDL_FreeSurface(job.surface);
      job.surface = nullptr;
      continue;
    }
    std::string error;
    const Texture tex = upload_.make(job, placed[i], error);
    if (!tex.texture) {
      platform::log::error("picture {}: cannot make a texture: {}", job.asset, error);
      pic.failed = true;
      continue;
    }
    // A PNG is decoded once, at its own size; its bytes are not needed again.
    if (job.step == kNatural) pic.bytes.reset();
    if (job.step == kNatural && pic.natural.x <= 0)
      pic.natural = {float(tex.width), float(tex.height)};
    pic.variants.push_back({job.step, tex});
  }
}

}  // namespace engine
