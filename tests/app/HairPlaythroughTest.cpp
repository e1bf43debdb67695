// The hair level played through the real game program, headless, from its first screen: the
// loading bar, the main page's play button, the selection screen's hair button, the
// straightener, the curler and the scissors swept over the hair, the next button, every big
// coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "LevelPlaythrough.h"
#include "RunProgram.h"

namespace {

TEST(HairPlaythrough, AFreshPlayerFinishesTheHairLevelAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "hair-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/hair_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --script " + script + " --data-dir " +
                                                 data.string() + " --stats");

  // One coin per finished tool.
  program_test::expectLevelPlayedThrough(out, data, 3);
  std::filesystem::remove_all(data);
}

}  // namespace
