// The on-disk raster entries: a fixed header, then the trimmed box of pixels row by row.
#include "engine/render/RasterCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'S', 'A', 'L', 'N', 'R', 'A', 'S', '1'};
constexpr int kLargestSide = 16384;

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

}  // namespace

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
  std::error_code ec;
  return enabled() && std::filesystem::exists(entryPath(key, size, width), ec);
}

SDL_Surface* RasterCache::read(std::uint64_t key, std::size_t size, int width, Facts& facts) const {
  if (!enabled()) return nullptr;
  std::ifstream in(entryPath(key, size, width), std::ios::binary);
  if (!in) return nullptr;
  Header h;
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (h.magic != kMagic || h.key != key || h.size != size || h.width != width) return nullptr;
  if (h.surfaceW <= 0 || h.surfaceH <= 0 || h.surfaceW > kLargestSide ||
      h.surfaceH > kLargestSide || h.x0 < 0 || h.y0 < 0 || h.x1 > h.surfaceW || h.y1 > h.surfaceH ||
      h.x1 < h.x0 || h.y1 < h.y0)
    return nullptr;
  const std::size_t rowBytes = std::size_t(h.x1 - h.x0) * 4;
  const std::size_t rows = std::size_t(h.y1 - h.y0);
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
  // A name of its own per writer: two runs sharing a data folder never write one file.
  thread_local std::mt19937_64 random{std::random_device{}()};
  auto temp = final;
  temp += "." + std::to_string(random()) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = h.y0; y < h.y1 && out; ++y)
      out.write(reinterpret_cast<const char*>(row(y)), std::streamsize(rowBytes));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, final, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
