// Turns one picture's bytes into an ABGR8888 surface, by way of the raster cache: a rasterised
// SVG of these very bytes and this width is read back from the data folder when it is there,
// and anything rasterised afresh is measured (trim box, opacity) and kept there for the next
// run. Runs on any thread: it only gets bytes, never touches an asset file.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/DecodeJob.h"
#include "engine/render/RasterCache.h"

namespace engine {

class PictureDecoder {
 public:
  // `raster`: where rasterised pictures are kept between runs (one without a folder: nowhere).
  explicit PictureDecoder(RasterCache raster) : raster_(std::move(raster)) {}

  // Whether rasters are kept between runs at all.
  bool keepsRasters() const { return raster_.enabled(); }
  // What the raster cache has to say in the log (see RasterCache::takeNotes).
  std::vector<std::string> rasterNotes() const { return raster_.takeNotes(); }
  // Reads the job's raster back or decodes it; sets the job's surface and facts, or its error.
  void decode(DecodeJob& job) const;
  // Whether the raster cache holds the job's raster.
  bool kept(const DecodeJob& job) const;
  // A raster of the job's picture made elsewhere (from bands, see FrameDecode) becomes the
  // job's surface: measured, counted and kept like one decoded here.
  void adopt(DecodeJob& job, SDL_Surface* raster) const;
  // SVG rasterisations so far (pictures read back from the raster cache are not counted).
  std::size_t rasterised() const { return rasterised_; }

  // Bytes in, a surface out (null, with `error`, when they do not decode). An SVG is
  // rasterised `width` pixels wide.
  static SDL_Surface* decodeBytes(const std::string& bytes, const std::string& file, int width,
                                  bool svg, std::string& error);

 private:
  // Reads the job's raster from the raster cache; false when there is none.
  bool readBack(DecodeJob& job) const;
  // Measures a fresh raster and keeps it in the raster cache.
  void keep(DecodeJob& job) const;

  RasterCache raster_;
  mutable std::atomic<std::size_t> rasterised_{0};
};

}  // namespace engine
