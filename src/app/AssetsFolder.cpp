// Finding the assets beside the program.
#include "app/AssetsFolder.h"

#include <SDL.h>

#include "platform/RawFile.h"

namespace app {

// Tests two candidate folders in turn for settings.json and returns the first that holds it,
// noting each miss in lookedIn; Android gets an empty path at once.
std::optional<std::filesystem::path> AssetsFolder::besideProgram(
    std::vector<std::string>& lookedIn) {
#if defined(__ANDROID__)
  return std::filesystem::path();
#else
  char* base = SDL_GetBasePath();
  if (!base) {
    lookedIn.push_back(std::string("(the program's folder is unknown: ") + SDL_GetError() + ")");
    return std::nullopt;
  }
  const std::filesystem::path folder(base);
  SDL_free(base);
  // SDL's base path ends in a separator, which the first parent_path only strips: /opt/bin/ gives
  // /opt/bin, then /opt.
  for (const auto& candidate :
       {folder / "assets", folder.parent_path().parent_path() / "share" / "salon" / "assets"}) {
    const auto found = candidate.lexically_normal();
    if (platform::RawFile::exists((found / "settings.json").string())) return found;
    lookedIn.push_back(found.string());
  }
  return std::nullopt;
#endif
}

}  // namespace app
