// Rasterised pictures kept in the data folder between runs, so that a second start draws its
// art without rasterising any SVG. An entry is keyed by the picture file's content (a 64-bit
// hash of its bytes, and its length) and the width it was rasterised at; it holds the
// picture's transparent-trimmed box of pixels, the trim and opacity facts the texture cache
// needs, and a hash of those pixels. An entry that does not match its key or its pixel hash
// (stale, cut short, written over) is never used: the picture is rasterised again and the
// entry written anew. Entries are written to a temporary file and renamed, so a run that
// stops half-way leaves no half entry under a real name.
//
// The cache shares the data folder's disk with the preference store, so it is bounded: it
// holds at most `Limits::maxBytes`, and it never takes the last `Limits::minFreeBytes` of
// the disk (the store's commits need that room). Past either, the oldest entries go first;
// when nothing is left to evict, pictures are simply not kept. The folder is looked over once,
// before the first entry is read or written: leftover temporary files of a run that was
// stopped are removed, and anything that is not a regular file is skipped with a log line.
//
// Thread-safe: the texture cache calls it from its decoding threads. Lines for the log are
// held until the game thread takes them (takeNotes()).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class RasterCache {
 public:
  // What a raster comes with besides its pixels (see TextureCache::Texture).
  struct Facts {
    Vec2 trimMin{0, 0}, trimMax{1, 1};
    bool opaque = false;
  };

  struct Limits {
    std::uintmax_t maxBytes = 128u << 20;
    std::uintmax_t minFreeBytes = 32u << 20;
  };
  // Bytes free on the disk that holds a folder (the system's answer; tests stand in for it).
  using FreeSpace = std::function<std::uintmax_t(const std::filesystem::path&)>;

  // `dir` is made when the first entry is written; empty: nothing is kept.
  explicit RasterCache(std::filesystem::path dir = {});
  RasterCache(std::filesystem::path dir, Limits limits);
  ~RasterCache();
  RasterCache(RasterCache&&) noexcept;
  RasterCache& operator=(RasterCache&&) noexcept;
  bool enabled() const { return !dir_.empty(); }
  void setFreeSpace(FreeSpace probe);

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
  // The bytes of every entry the cache holds now.
  std::uintmax_t bytesHeld() const;
  // Lines for the log since the last call (each said once per run).
  std::vector<std::string> takeNotes() const;

 private:
  struct Book;
  void lookOver() const;
  bool makeRoom(std::uintmax_t bytes) const;
  void note(std::string line) const;
  // Whether something other than a plain file stands at an entry's path: then it is left
  // alone, and the log says so once.
  bool skippedAsIrregular(const std::filesystem::path& path) const;

  std::filesystem::path dir_;
  Limits limits_;
  std::unique_ptr<Book> book_;
};

}  // namespace engine
