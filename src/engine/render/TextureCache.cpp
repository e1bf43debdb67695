// Picture decoding, rasterisation steps and the texture table.
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <thread>

#include "engine/render/ArtInfo.h"
#include "engine/render/SvgBands.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Runs on decoding threads: bytes in, a surface out; no file is touched here.
SDL_Surface* decodeBytes(const std::string& bytes, const std::string& file, int width, bool svg,
                         std::string& error) {
  // SDL_image 2.6 (IMG_LoadSizedSVG_RW) returns without freeing the parsed document when the
  // SVG comes out with no size, a leak on every such picture; one without a size of its own is
  // therefore refused here, before SDL_image sees it.
  if (svg) {
    const Vec2 size = ArtInfo::svgSize(bytes);
    if (!(size.x > 0 && size.y > 0)) {
      error = "cannot decode " + file + ": not an SVG with a size (width and height, or a viewBox)";
      return nullptr;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* raw = svg ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) {
    error = std::string("cannot decode ") + file + ": " + IMG_GetError();
    return nullptr;
  }
  if (raw->format->format == SDL_PIXELFORMAT_ABGR8888) return raw;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!converted) error = std::string("cannot convert ") + file + ": " + SDL_GetError();
  return converted;
}

// The box of pixels with any alpha, and whether every pixel is opaque (ABGR8888: alpha is the
// top byte of each little-endian word).
void measure(const SDL_Surface* s, Vec2& trimMin, Vec2& trimMax, bool& opaque) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  bool allOpaque = true;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      std::size_t(y) * std::size_t(s->pitch));
    for (int x = 0; x < s->w; ++x) {
      Uint32 a = row[x] >> 24;
      if (a != 255) allOpaque = false;
      if (a == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  opaque = allOpaque;
  if (x1 < 0) {  // nothing drawn at all
    trimMin = trimMax = {0, 0};
    return;
  }
  // One pixel of margin keeps the filtered edge.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(s->w, x1 + 2), y1 = std::min(s->h, y1 + 2);
  trimMin = {float(x0) / float(s->w), float(y0) / float(s->h)};
  trimMax = {float(x1) / float(s->w), float(y1) / float(s->h)};
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, AssetReader assets, RasterCache raster)
    : renderer_(renderer),
      assets_(std::move(assets)),
      raster_(std::move(raster)),
      atlas_(renderer) {
  // PNG support may be loaded on first use; do it here, before worker threads decode.
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTextureSize_ = std::min({4096, info.max_texture_width, info.max_texture_height});
}

TextureCache::~TextureCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
  clear();
  IMG_Quit();
}

void TextureCache::clear() {
  ++generation_;
  {
    // Work under way finishes on its own; what it makes is thrown away when it arrives.
    std::lock_guard lock(mutex_);
    ++epoch_;
    for (Job& job : finished_)
      if (job.surface) SDL_FreeSurface(job.surface);
    finished_.clear();
    waiting_.clear();
  }
  inFlight_.clear();
  for (auto& [name, pic] : pictures_)
    for (auto& v : pic.variants)
      if (v.tex.texture && !v.tex.shared) SDL_DestroyTexture(v.tex.texture);
  pictures_.clear();
  atlas_.clear();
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
  std::size_t n = 0;
  for (const Job& j : queue_) n += bytesOf(j);
  std::lock_guard lock(mutex_);
  for (const Job& j : finished_) n += bytesOf(j);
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
  const std::set<SDL_Texture*> gone = atlas_.dropPagesExcept(used);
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
    if (!raster_.enabled()) {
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
    const bool made = std::any_of(pic.variants.begin(), pic.variants.end(),
                                  [&](const Variant& v) { return v.step == j.step; });
    if (!made) {
      jobs.push_back(std::move(j));
    } else if (!j.diskOnly) {
      inFlight_.erase({j.asset, j.step});
    }
  }
  afterFrame_.clear();
  toBackground(jobs);
}

void TextureCache::toBackground(std::vector<Job>& jobs) {
  if (jobs.empty()) return;
  startWorkers();
  {
    std::lock_guard lock(mutex_);
    for (Job& job : jobs) {
      job.epoch = epoch_;
      waiting_.push_back(std::move(job));
    }
  }
  wake_.notify_all();
}

std::size_t TextureCache::inBackground() const {
  return inFlight_.size();
}

void TextureCache::startWorkers() {
  if (!workers_.empty()) return;
  // A few threads: the game thread and the GPU's own (a software GL uses every core) come
  // first; background pictures only have to be ready within seconds.
  const unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
  // A picture that fails to decode sets SDL's error text, which SDL keeps in storage of the
  // calling thread. These threads are not SDL's own, so SDL would never free that storage
  // when they end: each frees it itself.
  for (unsigned i = 0; i < n; ++i)
    workers_.emplace_back([this] {
      work();
      SDL_TLSCleanup();
    });
}

void TextureCache::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    ++working_;
    lock.unlock();
    decode(job);
    if (job.diskOnly && job.surface) {  // its raster is on disk now; nothing more to do
      SDL_FreeSurface(job.surface);
      job.surface = nullptr;
    }
    lock.lock();
    --working_;
    if (job.diskOnly) {
      // Kept on disk only.
    } else if (job.epoch == epoch_) {
      finished_.push_back(std::move(job));
    } else if (job.surface) {
      SDL_FreeSurface(job.surface);
    }
    wake_.notify_all();
  }
}

void TextureCache::finishBackground() {
  handOverAfterFrame();
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return waiting_.empty() && working_ == 0; });
  }
  load(true);
}

void TextureCache::decode(Job& job) const {
  if (!job.bytes) {
    job.error = "cannot be read";
    return;
  }
  // Warming the cache needs no pixels when a whole entry is there already.
  if (job.diskOnly && kept(job)) return;
  if (readBack(job)) return;
  const bool svg = ArtInfo::isSvg(job.asset);
  if (svg) ++rasterised_;
  job.surface = decodeBytes(*job.bytes, job.asset, job.width, svg, job.error);
  if (job.surface) keep(job);
}

bool TextureCache::kept(const Job& job) const {
  return job.bytes && ArtInfo::isSvg(job.asset) && raster_.enabled() &&
         raster_.has(RasterCache::keyOf(*job.bytes), job.bytes->size(), job.width);
}

bool TextureCache::readBack(Job& job) const {
  // Rasterised SVGs come from the data folder when an entry of these very bytes and this
  // width is there and whole; anything else is rasterised (and kept for the next run).
  if (!ArtInfo::isSvg(job.asset) || !raster_.enabled()) return false;
  RasterCache::Facts facts;
  SDL_Surface* kept =
      raster_.read(RasterCache::keyOf(*job.bytes), job.bytes->size(), job.width, facts);
  if (!kept) return false;
  job.surface = kept;
  job.trimMin = facts.trimMin;
  job.trimMax = facts.trimMax;
  job.opaque = facts.opaque;
  return true;
}

void TextureCache::keep(Job& job) const {
  measure(job.surface, job.trimMin, job.trimMax, job.opaque);
  if (ArtInfo::isSvg(job.asset) && raster_.enabled())
    raster_.write(RasterCache::keyOf(*job.bytes), job.bytes->size(), job.width, *job.surface,
                  {job.trimMin, job.trimMax, job.opaque});
}

void TextureCache::decodeNow(std::vector<Job>& jobs) const {
  // Decoding is pure CPU work on private data; only the upload needs the renderer. Every core
  // takes a part: a picture each, and a large SVG that must be rasterised (not read back) in
  // bands, so that the frame does not wait for one core rasterising a whole background.
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  struct Split {
    std::vector<SvgBands::Band> bands;
    SDL_Surface* whole = nullptr;
    std::atomic<int> left{0};
    std::atomic<bool> failed{false};
  };
  struct Task {
    std::size_t job;
    int band;  // -1: the whole picture
    double cost;
  };
  std::vector<std::unique_ptr<Split>> splits(jobs.size());
  std::vector<Task> tasks;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    Job& j = jobs[i];
    const auto known = pictures_.find(j.asset);
    const Vec2 natural = known != pictures_.end() ? known->second.natural : Vec2{};
    const double wide = j.width > 0 ? double(j.width) : double(natural.x);
    const double pixels = natural.x > 0 ? wide * wide * double(natural.y / natural.x) : 0;
    if (cores > 1 && j.bytes && ArtInfo::isSvg(j.asset) && !kept(j)) {
      // Half the cores at most: the frame's other pictures want theirs.
      std::vector<SvgBands::Band> bands = SvgBands::split(*j.bytes, j.width, cores / 2);
      const SDL_Point size = SvgBands::wholeSize(*j.bytes, j.width);
      SDL_Surface* whole = bands.empty() ? nullptr
                                         : SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32,
                                                                          SDL_PIXELFORMAT_ABGR8888);
      if (whole) {
        auto split = std::make_unique<Split>();
        split->whole = whole;
        split->left = int(bands.size());
        for (std::size_t b = 0; b < bands.size(); ++b)
          tasks.push_back({i, int(b), double(bands[b].bottom - bands[b].top) * double(size.x)});
        split->bands = std::move(bands);
        splits[i] = std::move(split);
        continue;
      }
    }
    tasks.push_back({i, -1, pixels});
  }
  // The dearest first, so that no core is left with a large picture at the end.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const Task& a, const Task& b) { return a.cost > b.cost; });

  auto run = [&](const Task& t) {
    Job& j = jobs[t.job];
    if (t.band < 0) {
      decode(j);
      return;
    }
    Split& split = *splits[t.job];
    const SvgBands::Band& band = split.bands[std::size_t(t.band)];
    std::string error;
    SDL_Surface* raster = decodeBytes(band.document, j.asset, j.width, true, error);
    if (!raster || !SvgBands::place(band, *raster, *split.whole)) split.failed = true;
    if (raster) SDL_FreeSurface(raster);
    if (--split.left > 0) return;
    // The last band in: the picture is whole (or, should a band have failed, rasterised
    // whole the ordinary way, so that a part is never missing).
    if (split.failed) {
      SDL_FreeSurface(split.whole);
      decode(j);
      return;
    }
    ++rasterised_;
    j.surface = split.whole;
    keep(j);
  };
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < tasks.size(); i = next++) run(tasks[i]);
  };
  const std::size_t workers = std::min(tasks.size(), std::size_t(cores));
  std::vector<std::thread> threads;
  threads.reserve(workers > 0 ? workers - 1 : 0);
  for (std::size_t w = 1; w < workers; ++w)
    threads.emplace_back([&work] {
      work();
      SDL_TLSCleanup();  // see startWorkers()
    });
  work();
  for (auto& t : threads) t.join();
}

void TextureCache::load(bool everything) {
  loadNow(everything);
  // Only now, with this frame's own pictures done, may the background threads start on those
  // of later scenes: they would take cores from this frame's decoding, and rasterise again
  // what the frame was about to make.
  handOverAfterFrame();
}

void TextureCache::loadNow(bool everything) {
  for (const std::string& line : raster_.takeNotes()) platform::log::error("{}", line);
  // What the background threads finished becomes textures first, within a budget: making a
  // texture copies its pixels, and a frame that made them all at once would be a hitch.
  std::vector<Job> done;
  {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0, taken = 0;
    for (; taken < finished_.size(); ++taken) {
      const SDL_Surface* surface = finished_[taken].surface;
      const std::size_t size = surface ? std::size_t(surface->w) * std::size_t(surface->h) * 4 : 0;
      if (!everything && taken > 0 && bytes + size > kUploadBytesPerFrame) break;
      bytes += size;
    }
    done.assign(std::make_move_iterator(finished_.begin()),
                std::make_move_iterator(finished_.begin() + std::ptrdiff_t(taken)));
    finished_.erase(finished_.begin(), finished_.begin() + std::ptrdiff_t(taken));
  }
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
  toBackground(later);
  if (now.empty()) return;
  // Atlas pages are made after decoding: each is only as tall as the part of its pictures that
  // shows anything, which is known once they are decoded.
  decodeNow(now);
  ++generation_;
  uploadAll(now);
}

void TextureCache::uploadAll(std::vector<Job>& jobs) {
  // Placed on atlas pages together, so that a new page is only as tall as the batch needs.
  // Only the part of each that shows anything (its trim box) is stored on a page.
  std::vector<TextureAtlas::Picture> onPages;
  onPages.reserve(jobs.size());
  for (const Job& job : jobs) {
    const Picture& pic = picture(job.asset);
    const bool made = std::any_of(pic.variants.begin(), pic.variants.end(),
                                  [&](const Variant& v) { return v.step == job.step; });
    TextureAtlas::Picture p;
    if (!made && job.surface) {
      const float w = float(job.surface->w), h = float(job.surface->h);
      const int x0 = int(std::lround(job.trimMin.x * w)), y0 = int(std::lround(job.trimMin.y * h));
      const int x1 = int(std::lround(job.trimMax.x * w)), y1 = int(std::lround(job.trimMax.y * h));
      p.surface = job.surface;
      p.keep = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }
    onPages.push_back(p);
  }
  const auto placed = atlas_.placeAll(onPages);
  for (std::size_t i = 0; i < jobs.size(); ++i) upload(jobs[i], placed[i]);
}

void TextureCache::upload(Job& job, const std::optional<TextureAtlas::Placement>& place) {
  Picture& pic = picture(job.asset);
  if (!job.surface) {
    if (!pic.failed) platform::log::error("picture {}: {}", job.asset, job.error);
    pic.failed = true;
    return;
  }
  for (const Variant& v : pic.variants)
    if (v.step == job.step) {  // made meanwhile (a frame needed it at once)
      SDL_FreeSurface(job.surface);
      job.surface = nullptr;
      return;
    }
  Texture tex;
  if (place) {
    tex.texture = place->page;
    tex.pageMin = place->uvMin;
    tex.pageMax = place->uvMax;
    tex.shared = true;
  } else {
    tex.texture = SDL_CreateTextureFromSurface(renderer_, job.surface);
    if (tex.texture) {
      SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    }
  }
  tex.width = job.surface->w;
  tex.height = job.surface->h;
  tex.trimMin = job.trimMin;
  tex.trimMax = job.trimMax;
  tex.opaque = job.opaque;
  SDL_FreeSurface(job.surface);
  job.surface = nullptr;
  if (!tex.texture) {
    platform::log::error("picture {}: cannot make a texture: {}", job.asset, SDL_GetError());
    pic.failed = true;
    return;
  }
  // A PNG is decoded once, at its own size; its bytes are not needed again.
  if (job.step == kNatural) pic.bytes.reset();
  if (job.step == kNatural && pic.natural.x <= 0)
    pic.natural = {float(tex.width), float(tex.height)};
  pic.variants.push_back({job.step, tex});
}

}  // namespace engine
