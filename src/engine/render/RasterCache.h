// Rasterised pictures kept in the data folder between runs, so that a second start draws its
// art without rasterising any SVG. An entry is keyed by the picture file's content (a 64-bit
// hash of its bytes, and its length) and the width it was rasterised at; it holds the
// picture's transparent-trimmed box of pixels, the trim and opacity facts the texture cache
// needs, and a hash of those pixels. An entry that does not match its key or its pixel hash
// (stale, cut short, written over) is never used: the picture is rasterised again and the
// entry written anew. Entries are written to a temporary file and renamed, so a run that
// stops half-way leaves no half entry under a real name.
//
// Thread-safe: every call works on its own files only (the texture cache calls it from its
// decoding threads).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace engine {

class RasterCache {
 public:
  // What a raster comes with besides its pixels (see TextureCache::Texture).
  struct Facts {
    Vec2 trimMin{0, 0}, trimMax{1, 1};
    bool opaque = false;
  };

  // `dir` is made when the first entry is written; empty: nothing is kept.
  explicit RasterCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  bool enabled() const { return !dir_.empty(); }

  // The content key of a picture file's bytes.
  static std::uint64_t keyOf(const std::string& bytes);

  // The raster of `key` at `width`, as a new ABGR8888 surface with `facts`; null when there
  // is no valid entry.
  SDL_Surface* read(std::uint64_t key, std::size_t size, int width, Facts& facts) const;
  // Whether an entry of that key and width is there (its pixels are checked only by read()).
  bool has(std::uint64_t key, std::size_t size, int width) const;
  // Keeps an ABGR8888 raster; false (and nothing under the entry's name) when it cannot.
  bool write(std::uint64_t key, std::size_t size, int width, const SDL_Surface& surface,
             const Facts& facts) const;

  std::filesystem::path entryPath(std::uint64_t key, std::size_t size, int width) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
