// The hair level played through the real game program, headless, from its first screen: the
// loading bar, the first daily prize on the main page, the main page's play button, the selection
// screen's hair button, the straightener, the curler and the scissors swept over the hair, the next
// button, every big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include "support/LevelPlaythrough.h"

namespace {

TEST(HairPlaythrough, AFreshPlayerFinishesTheHairLevelAndComesBackToTheLevels) {
  const program_test::LevelRun run = program_test::playLevel("hair", "SplashScene");
  // A new wallet of 100 and the 10 coins of the first daily prize; one coin per finished tool.
  program_test::expectLevelPlayedThrough(run, 3, 100 + 10);
  std::filesystem::remove_all(run.data);
}

}  // namespace
