// The colour level played through the real game program, headless, from the selection screen:
// the colour level's button, the first shade, the developer bottle to the bowl, the cap, the
// colour bottle to the bowl, the mixing, the brush over every row of the hair, the next
// button, every big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LevelPlaythrough.h"
#include "support/RunProgram.h"

namespace {

TEST(ColourPlaythrough, AFreshPlayerColoursTheHairAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "colour-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/colour_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --scene Selection --script " + script +
                                                 " --data-dir " + data.string() + " --stats");

  // The brush counted its way to the last spot.
  EXPECT_NE(out.find("] 161\n"), std::string::npos) << out;
  // Three awards: poured, mixed, painted.
  program_test::expectLevelPlayedThrough(out, data, 3);
  std::filesystem::remove_all(data);
}

}  // namespace
