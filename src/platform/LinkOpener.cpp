// Links handed to the system through SDL, or logged when there is no display.
#include "platform/LinkOpener.h"

#include <SDL.h>

#include <cstring>

#include "platform/Excerpt.h"
#include "platform/Log.h"

namespace platform {
namespace {

LinkOpener::Opener& current() {
  static LinkOpener::Opener opener;
  return opener;
}

}  // namespace

bool LinkOpener::systemOpen(const std::string& url, std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    log::info("Link (not opened without a display): {}", excerpt(url, 400));
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool LinkOpener::open(const std::string& url) {
  std::string error;
  const bool opened = current() ? current()(url, error) : systemOpen(url, error);
  if (!opened) log::error("Link {} could not be opened: {}", excerpt(url, 400), error);
  return opened;
}

LinkOpener::Opener LinkOpener::setOpener(Opener opener) {
  Opener before = std::move(current());
  current() = std::move(opener);
  return before;
}

}  // namespace platform
