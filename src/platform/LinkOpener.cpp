// Links out of the game: gate first, then SDL_OpenURL (or the installed opener).
#include "platform/LinkOpener.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/ParentalGate.h"

namespace platform {
namespace {
LinkOpener::Backend* gBackend = nullptr;
}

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
  log::info("link opener: opening {}", url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("link opener: cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

void LinkOpener::setBackend(Backend* backend) {
  gBackend = backend;
}

}  // namespace platform
