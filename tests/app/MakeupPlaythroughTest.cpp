// The makeup level played through the real game program, headless, from the selection
// screen: the makeup button, every category tab with two choices each, the next button, every
// big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include "support/LevelPlaythrough.h"

namespace {

TEST(MakeupPlaythrough, AFreshPlayerDoesEveryLookAndComesBackToTheLevels) {
  // Blush, lipstick, lenses, brows, eyeliner and eyeshadow each pay once.
  const program_test::LevelRun run = program_test::playLevel("makeup");
  program_test::expectLevelPlayedThrough(run, 6);
  std::filesystem::remove_all(run.data);
}

}  // namespace
