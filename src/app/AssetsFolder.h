// Where the program finds its assets when no --assets folder is given: beside itself
// (<program folder>/assets: the build folder, a flat install) or under its prefix
// (<program folder>/../share/salon/assets: installed). On Android they are inside the package,
// where SDL reads relative paths: the root is empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class AssetsFolder {
 public:
  // The assets folder (one holding settings.json), or none; then `lookedIn` lists the places
  // tried, for the message.
  static std::optional<std::filesystem::path> besideProgram(std::vector<std::string>& lookedIn);
};

}  // namespace app
