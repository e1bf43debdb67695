// The data folder (progress, settings the player changed, rasterised pictures kept between
// runs) when no --data-dir is given: the platform's place for the user's data of this game.
#pragma once

#include <filesystem>

namespace app {

class DataFolder {
 public:
  // SDL's preference folder for the game, or salon-data in the working folder when the
  // platform has none.
  static std::filesystem::path standard();
};

}  // namespace app
