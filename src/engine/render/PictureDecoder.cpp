// Decoding a picture's bytes, and the raster cache's part in it.
#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/render/ArtInfo.h"

namespace engine {
namespace {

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

SDL_Surface* PictureDecoder::decodeBytes(const std::string& bytes, const std::string& file,
                                         int width, bool svg, std::string& error) {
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

void PictureDecoder::decode(DecodeJob& job) const {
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

void PictureDecoder::adopt(DecodeJob& job, SDL_Surface* raster) const {
  ++rasterised_;
  job.surface = raster;
  keep(job);
}

bool PictureDecoder::kept(const DecodeJob& job) const {
  return job.bytes && ArtInfo::isSvg(job.asset) && raster_.enabled() &&
         raster_.has(RasterCache::keyOf(*job.bytes), job.bytes->size(), job.width);
}

bool PictureDecoder::readBack(DecodeJob& job) const {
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

void PictureDecoder::keep(DecodeJob& job) const {
  measure(job.surface, job.trimMin, job.trimMax, job.opaque);
  if (ArtInfo::isSvg(job.asset) && raster_.enabled())
    raster_.write(RasterCache::keyOf(*job.bytes), job.bytes->size(), job.width, *job.surface,
                  {job.trimMin, job.trimMax, job.opaque});
}

}  // namespace engine
