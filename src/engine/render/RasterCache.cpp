// The on-disk raster entries: a fixed header, then the trimmed box of pixels row by row.
#include "engine/render/RasterCache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/RawFile.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'S', 'A', 'L', 'N', 'R', 'A', 'S', '1'};
constexpr int kLargestSide = 16384;
// No picture of the game is drawn larger than a 4K screen: an entry that says it is (a damaged
// header) would otherwise allocate up to a gigabyte before its length is even looked at.
constexpr std::uint64_t kLargestPixels = 4096ull * 4096ull;

struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint64_t key = 0;
  std::uint64_t size = 0;  // bytes of the picture file
  std::int32_t width = 0;  // the width asked for
  std::int32_t surfaceW = 0, surfaceH = 0;
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box of pixels kept
  float trim[4] = {0, 0, 0, 0};
  std::uint32_t opaque = 0;
  std::uint64_t pixelHash = 0;
};

// A fast 64-bit hash, eight bytes at a time: it tells a damaged entry from a good one and two
// versions of a picture apart; it is no defence against anyone forging an entry. Bytes may
// come in pieces (the rows of a picture's box, which is not one block of its surface): the
// hash is the one of all of them in a row.
class Hasher {
 public:
  explicit Hasher(std::uint64_t seed) : h_(seed) {}
  void add(const unsigned char* p, std::size_t n) {
    while (n > 0 && held_ > 0) {  // finish the word the last piece began
      word_[held_++] = *p++;
      --n;
      if (held_ == 8) take(word_), held_ = 0;
    }
    for (; n >= 8; p += 8, n -= 8) take(p);
    for (; n > 0; --n) word_[held_++] = *p++;
  }
  std::uint64_t finish() {
    for (std::size_t i = 0; i < held_; ++i) h_ = (h_ ^ word_[i]) * 0x100000001B3ull;
    h_ ^= h_ >> 32;
    h_ *= 0xD6E8FEB86659FD93ull;
    return h_ ^ (h_ >> 32);
  }

 private:
  void take(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_;
  unsigned char word_[8] = {};
  std::size_t held_ = 0;
};

std::uint64_t hashBytes(const unsigned char* p, std::size_t n, std::uint64_t seed) {
  Hasher h(seed);
  h.add(p, n);
  return h.finish();
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::uintmax_t systemFreeSpace(const std::filesystem::path& dir) {
  std::error_code ec;
  // The folder itself may not exist yet: its parent is on the same disk.
  for (auto p = dir; !p.empty(); p = p.parent_path()) {
    const auto info = std::filesystem::space(p, ec);
    if (!ec) return info.available;
    if (p == p.parent_path()) break;
  }
  return UINTMAX_MAX;
}

// Leftover temporary files younger than this may belong to another run writing them now.
constexpr auto kStalePart = std::chrono::minutes(1);

}  // namespace

// What the cache holds, oldest entry first, and what it has to tell the log.
struct RasterCache::Book {
  std::mutex mutex;
  bool lookedOver = false;
  struct Entry {
    std::filesystem::path path;
    std::uintmax_t bytes;
  };
  std::list<Entry> entries;  // oldest first
  std::unordered_map<std::string, std::list<Entry>::iterator> byName;
  std::uintmax_t held = 0;
  FreeSpace freeSpace = systemFreeSpace;
  std::vector<std::string> notes;
  std::set<std::string> said;
  bool full = false;  // the last write found no room (said once until there is room again)

  void add(const std::filesystem::path& p, std::uintmax_t bytes) {
    drop(p.filename().string(), false);
    entries.push_back({p, bytes});
    byName[p.filename().string()] = std::prev(entries.end());
    held += bytes;
  }
  // Forgets an entry, and removes its file when `remove`.
  void drop(const std::string& name, bool remove) {
    auto it = byName.find(name);
    if (it == byName.end()) return;
    if (remove) {
      std::error_code ec;
      std::filesystem::remove(it->second->path, ec);
    }
    held -= it->second->bytes;
    entries.erase(it->second);
    byName.erase(it);
  }
  void evictOldest() { drop(entries.front().path.filename().string(), true); }
};

RasterCache::RasterCache(std::filesystem::path dir) : RasterCache(std::move(dir), Limits{}) {}

RasterCache::RasterCache(std::filesystem::path dir, Limits limits)
    : dir_(std::move(dir)), limits_(limits), book_(std::make_unique<Book>()) {}
RasterCache::~RasterCache() = default;
RasterCache::RasterCache(RasterCache&&) noexcept = default;
RasterCache& RasterCache::operator=(RasterCache&&) noexcept = default;

void RasterCache::setFreeSpace(FreeSpace probe) {
  std::lock_guard lock(book_->mutex);
  book_->freeSpace = std::move(probe);
}

void RasterCache::note(std::string line) const {
  // Called with the book's lock held.
  if (book_->said.insert(line).second) book_->notes.push_back(std::move(line));
}

bool RasterCache::skippedAsIrregular(const std::filesystem::path& path) const {
  if (!platform::RawFile::isIrregular(path)) return false;
  std::lock_guard lock(book_->mutex);
  note("Art cache: " + path.string() + " is not a regular file; skipped");
  return true;
}

std::vector<std::string> RasterCache::takeNotes() const {
  std::lock_guard lock(book_->mutex);
  return std::exchange(book_->notes, {});
}

std::uintmax_t RasterCache::bytesHeld() const {
  lookOver();
  std::lock_guard lock(book_->mutex);
  return book_->held;
}

void RasterCache::lookOver() const {
  if (!enabled()) return;
  std::lock_guard lock(book_->mutex);
  if (book_->lookedOver) return;
  book_->lookedOver = true;
  struct Found {
    std::filesystem::path path;
    std::uintmax_t bytes;
    std::filesystem::file_time_type time;
  };
  std::vector<Found> found;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    const std::string name = p.filename().string();
    std::error_code e;
    const auto st = it->symlink_status(e);
    if (e) continue;
    if (!std::filesystem::is_regular_file(st)) {
      note("Art cache: " + p.string() + " is not a regular file; skipped");
      continue;
    }
    const auto time = std::filesystem::last_write_time(p, e);
    if (endsWith(name, ".part")) {
      // A run stopped half-way through writing an entry.
      if (!e && now - time > kStalePart) std::filesystem::remove(p, e);
      continue;
    }
    if (!endsWith(name, ".raster")) continue;
    const auto bytes = std::filesystem::file_size(p, e);
    if (!e) found.push_back({p, bytes, time});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.time < b.time; });
  for (const auto& f : found) book_->add(f.path, f.bytes);
  // A bound made smaller since the last run.
  while (book_->held > limits_.maxBytes && !book_->entries.empty()) book_->evictOldest();
}

bool RasterCache::makeRoom(std::uintmax_t bytes) const {
  // Called with the book's lock held.
  Book& b = *book_;
  if (bytes > limits_.maxBytes) return false;
  while (b.held + bytes > limits_.maxBytes && !b.entries.empty()) b.evictOldest();
  // A file takes whole blocks of the disk, and its temporary name one more while it is
  // written.
  constexpr std::uintmax_t kBlock = 4096;
  const std::uintmax_t onDisk = (bytes + kBlock - 1) / kBlock * kBlock + kBlock;
  for (;;) {
    const std::uintmax_t free = b.freeSpace(dir_);
    if (free >= limits_.minFreeBytes && free - limits_.minFreeBytes >= onDisk) break;
    if (b.entries.empty()) {
      if (!b.full)
        note("Art cache: less than " + std::to_string(limits_.minFreeBytes >> 20) +
             " MB would be left free on the data disk; pictures are not kept for now");
      b.full = true;
      return false;
    }
    b.evictOldest();
  }
  b.full = false;
  return true;
}

std::uint64_t RasterCache::keyOf(const std::string& bytes) {
  return hashBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   0xCBF29CE484222325ull ^ bytes.size());
}

std::filesystem::path RasterCache::entryPath(std::uint64_t key, std::size_t size, int width) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%zx-%d.raster", static_cast<unsigned long long>(key),
                size, width);
  return dir_ / name;
}

bool RasterCache::has(std::uint64_t key, std::size_t size, int width) const {
  if (!enabled()) return false;
  lookOver();
  std::error_code ec;
  const auto st = std::filesystem::status(entryPath(key, size, width), ec);
  return !ec && std::filesystem::is_regular_file(st);
}

SDL_Surface* RasterCache::read(std::uint64_t key, std::size_t size, int width, Facts& facts) const {
  if (!enabled()) return nullptr;
  lookOver();
  const auto path = entryPath(key, size, width);
  if (skippedAsIrregular(path)) return nullptr;
  std::error_code ec;
  const std::uintmax_t fileBytes = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  Header h;
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (h.magic != kMagic || h.key != key || h.size != size || h.width != width) return nullptr;
  if (h.surfaceW <= 0 || h.surfaceH <= 0 || h.surfaceW > kLargestSide ||
      h.surfaceH > kLargestSide || h.x0 < 0 || h.y0 < 0 || h.x1 > h.surfaceW || h.y1 > h.surfaceH ||
      h.x1 < h.x0 || h.y1 < h.y0 ||
      std::uint64_t(h.surfaceW) * std::uint64_t(h.surfaceH) > kLargestPixels)
    return nullptr;
  const std::size_t rowBytes = std::size_t(h.x1 - h.x0) * 4;
  const std::size_t rows = std::size_t(h.y1 - h.y0);
  // The header is believed only as far as the file's real length bears it out.
  if (fileBytes != sizeof h + rowBytes * rows) return nullptr;
  std::vector<unsigned char> pixels(rowBytes * rows);
  if (!pixels.empty() &&
      !in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size())))
    return nullptr;
  if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than it says
  if (hashBytes(pixels.data(), pixels.size(), key) != h.pixelHash) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, h.surfaceW, h.surfaceH, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  // A new surface is all zero (transparent) outside the box.
  for (std::size_t y = 0; y < rows; ++y)
    std::memcpy(static_cast<unsigned char*>(s->pixels) + (std::size_t(h.y0) + y) * s->pitch +
                    std::size_t(h.x0) * 4,
                pixels.data() + y * rowBytes, rowBytes);
  facts.trimMin = {h.trim[0], h.trim[1]};
  facts.trimMax = {h.trim[2], h.trim[3]};
  facts.opaque = h.opaque != 0;
  return s;
}

bool RasterCache::write(std::uint64_t key, std::size_t size, int width, const SDL_Surface& surface,
                        const Facts& facts) const {
  if (!enabled() || surface.format->format != SDL_PIXELFORMAT_ABGR8888) return false;
  lookOver();
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  Header h;
  h.key = key;
  h.size = size;
  h.width = width;
  h.surfaceW = surface.w;
  h.surfaceH = surface.h;
  // The trim box with its margin, in pixels (the trim is kept as fractions of the size).
  auto px = [](float f, int n) { return std::clamp(int(std::lround(f * float(n))), 0, n); };
  h.x0 = px(facts.trimMin.x, surface.w);
  h.y0 = px(facts.trimMin.y, surface.h);
  h.x1 = std::max(h.x0, px(facts.trimMax.x, surface.w));
  h.y1 = std::max(h.y0, px(facts.trimMax.y, surface.h));
  h.trim[0] = facts.trimMin.x;
  h.trim[1] = facts.trimMin.y;
  h.trim[2] = facts.trimMax.x;
  h.trim[3] = facts.trimMax.y;
  h.opaque = facts.opaque ? 1 : 0;
  // The box's rows are hashed and written straight from the surface: a copy of them would
  // double what a picture being rasterised holds.
  const std::size_t rowBytes = std::size_t(h.x1 - h.x0) * 4;
  auto row = [&](int y) {
    return static_cast<const unsigned char*>(surface.pixels) +
           std::size_t(y) * std::size_t(surface.pitch) + std::size_t(h.x0) * 4;
  };
  Hasher hash(key);
  for (int y = h.y0; y < h.y1; ++y) hash.add(row(y), rowBytes);
  h.pixelHash = hash.finish();

  const auto final = entryPath(key, size, width);
  if (skippedAsIrregular(final)) return false;
  // The room is taken before the file is written, so writers on other threads count it.
  const std::uintmax_t bytes = sizeof h + rowBytes * std::size_t(h.y1 - h.y0);
  {
    std::lock_guard lock(book_->mutex);
    book_->drop(final.filename().string(), false);  // written anew: its old bytes go
    if (!makeRoom(bytes)) return false;
    book_->add(final, bytes);
  }
  auto unbook = [&] {
    std::lock_guard lock(book_->mutex);
    book_->drop(final.filename().string(), false);
  };
  // A name of its own per writer: two runs sharing a data folder never write one file.
  thread_local std::mt19937_64 random{std::random_device{}()};
  auto temp = final;
  temp += "." + std::to_string(random()) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      unbook();
      return false;
    }
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = h.y0; y < h.y1 && out; ++y)
      out.write(reinterpret_cast<const char*>(row(y)), std::streamsize(rowBytes));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      unbook();
      return false;
    }
  }
  std::filesystem::rename(temp, final, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    unbook();
    return false;
  }
  return true;
}

}  // namespace engine
