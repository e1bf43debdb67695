// Reading the drawn frame back: as RGB pixels, or into a PNG file.
#include <SDL_image.h>

#include <filesystem>

#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "platform/Log.h"

namespace engine {

// Draws the frame again and reads it back as packed RGB rows, which savePng then wraps in a
// surface and encodes. With no renderer, or when the read fails, the pixels are all zero, so
// callers get a black picture.
Renderer::Capture Renderer::capture() {
  Capture c;
  if (!renderer_) {
    c.width = Screen::width();
    c.height = Screen::height();
    c.rgb.assign(std::size_t(c.width) * std::size_t(c.height) * 3, 0);
    return c;
  }
  // What the render phase drew stays its figures (a capture of a still frame draws nothing).
  const Stats phase = stats_;
  drawFrame();
  stats_ = phase;
  SDL_GetRendererOutputSize(renderer_, &c.width, &c.height);
  c.rgb.resize(std::size_t(c.width) * std::size_t(c.height) * 3);
  // Rows carry no padding: a width of 800 gives a pitch of 2400 bytes, matching the buffer sized
  // above.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, c.rgb.data(), c.width * 3) !=
      0) {
    platform::log::error("renderer: cannot read the screen: {}", SDL_GetError());
    std::fill(c.rgb.begin(), c.rgb.end(), 0);
  }
  return c;
}

bool Renderer::savePng(const std::filesystem::path& file) {
  Capture c = capture();
  if (c.width <= 0 || c.height <= 0) return false;
  std::error_code ec;
  // A failure here is left in `ec` and ignored; the write below then fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The surface borrows the pixels of `c.rgb` without copying, so `c` must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.rgb.data(), c.width, c.height, 24,
                                                      c.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    platform::log::error("renderer: cannot save {}: {}", file.string(), SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, file.string().c_str());
  // Freed before `rc` is tested, so both outcomes release it.
  SDL_FreeSurface(s);
  if (rc != 0) {
    platform::log::error("renderer: cannot save {}: {}", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
