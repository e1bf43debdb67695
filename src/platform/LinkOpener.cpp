// Links out of the game: gate first, then SDL_OpenURL (or the installed opener); with no
// display (the offscreen or dummy video driver of headless runs and tests) nothing is launched
// and the link is only logged.
#include "platform/LinkOpener.h"

#include <SDL.h>

#include <cstring>

#include "platform/Excerpt.h"
#include "platform/Log.h"
#include "platform/ParentalGate.h"

namespace platform {
namespace {
LinkOpener::Backend* gBackend = nullptr;

bool headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

bool LinkOpener::open(const std::string& url) {
  if (url.empty()) {
    log::error("link opener: no link to open (the link setting is empty)");
    return false;
  }
  ParentalGate::pass([url] { openNow(url); });
  return true;
}

bool LinkOpener::openNow(const std::string& url) {
  if (url.empty()) return false;
  if (gBackend) return gBackend->open(url);
  if (headless()) {
    log::info("link opener: not opened without a display: {}", excerpt(url, 400));
    return true;
  }
  log::info("link opener: opening {}", excerpt(url, 400));
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("link opener: cannot open {}: {}", excerpt(url, 400), SDL_GetError());
    return false;
  }
  return true;
}

void LinkOpener::setBackend(Backend* backend) {
  gBackend = backend;
}

}  // namespace platform
