// PNG header and decode checks of outside pictures.
#include "engine/render/PictureCheck.h"

#include <SDL_image.h>

#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// Screens a PNG by its raw header first, then by a full decode, and reports the decoded size.
// Sides are assembled most significant byte first, so 00 00 01 00 reads as 256 on any host.
std::uint32_t bigEndian(const std::string& b, std::size_t i) {
  return (std::uint32_t(static_cast<unsigned char>(b[i])) << 24) |
         (std::uint32_t(static_cast<unsigned char>(b[i + 1])) << 16) |
         (std::uint32_t(static_cast<unsigned char>(b[i + 2])) << 8) |
         std::uint32_t(static_cast<unsigned char>(b[i + 3]));
}

}  // namespace

Vec2 PictureCheck::png(const std::string& bytes, int maxSide, std::string& error) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // 33 bytes cover the 8-byte signature and the whole 25-byte IHDR chunk, which keeps the reads up
  // to byte 23 below inside the string.
  if (bytes.size() < 33 || std::string_view(bytes).substr(0, 8) != kSignature ||
      std::string_view(bytes).substr(12, 4) != "IHDR") {
    error = "not a PNG picture (" + std::to_string(bytes.size()) + " bytes)";
    return {};
  }
  const std::uint32_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
  if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide)) {
    error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) +
            " pixels is refused (at most " + std::to_string(maxSide) + " a side)";
    return {};
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* surface = IMG_LoadPNG_RW(rw);
  // The PNG loader leaves its source open, so it is closed here, before the result is tested, for
  // both outcomes.
  SDL_RWclose(rw);
  if (!surface) {
    error = std::string("the PNG picture does not decode: ") + IMG_GetError();
    return {};
  }
  const Vec2 size{float(surface->w), float(surface->h)};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace engine
