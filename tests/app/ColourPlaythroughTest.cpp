// The colour level played through the real game program, headless, from the selection screen:
// the colour level bought with the coins of a new wallet, its button, the first shade, the
// developer bottle to the bowl, the cap, the colour bottle to the bowl, the mixing, the brush over
// every row of the hair, the next button, every big coin of the level-complete pop-up and the way
// back to the selection screen.
#include <gtest/gtest.h>

#include "support/LevelPlaythrough.h"

namespace {

TEST(ColourPlaythrough, AFreshPlayerColoursTheHairAndComesBackToTheLevels) {
  const program_test::LevelRun run = program_test::playLevel("colour");
  // The brush counted its way to the last spot.
  EXPECT_NE(run.out.find("] 161\n"), std::string::npos) << run.out;
  // A new wallet of 100 paid for the level; three awards: poured, mixed, painted.
  program_test::expectLevelPlayedThrough(run, 3, 100 - 100);
  std::filesystem::remove_all(run.data);
}

}  // namespace
