// The platform's data folder for the game.
#include "app/DataFolder.h"

#include <SDL.h>

namespace app {

std::filesystem::path DataFolder::standard() {
  char* pref = SDL_GetPrefPath("TinyBrush", "Salon");
  if (!pref) return "salon-data";
  std::filesystem::path folder = pref;
  SDL_free(pref);
  return folder;
}

}  // namespace app
