// PNG writing through SDL_image.
#include "engine/render/PngFile.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

// Moves pictures between tightly packed RGB bytes and PNG files by way of SDL surfaces. Writing
// wraps the caller's pixels without a copy, while reading decodes the file, converts it to RGB24
// and copies the rows out.
bool PngFile::write(const RgbPicture& picture, const std::filesystem::path& file,
                    std::string& error) {
  // A buffer shorter than its dimensions claim is refused too, as the encoder would read past its
  // end.
  if (picture.empty() || picture.rgb.size() < picture.byteCount()) {
    error = "the picture is empty";
    return false;
  }
  // The surface only borrows the pixels; SDL_image does not write through it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgb.data()),
                                                      picture.width, picture.height, 24,
                                                      picture.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(s, file.string().c_str());
  // Freed before the result is tested, so a failed save does not leak the surface.
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

std::optional<RgbPicture> PngFile::read(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) {
    error = SDL_GetError();
    return std::nullopt;
  }
  RgbPicture picture;
  picture.width = rgb->w;
  picture.height = rgb->h;
  picture.rgb.resize(picture.byteCount());
  const auto* pixels = static_cast<const std::uint8_t*>(rgb->pixels);
  // Rows are copied singly because SDL pads them to four bytes: at width 5 a row holds 15 bytes
  // but the pitch is 16.
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(picture.rgb.data() + std::size_t(y) * std::size_t(rgb->w) * 3,
                pixels + std::size_t(y) * std::size_t(rgb->pitch), std::size_t(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return picture;
}

}  // namespace engine
