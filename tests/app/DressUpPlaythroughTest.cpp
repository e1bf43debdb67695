// The dress-up level played through the real game program, headless, from the selection
// screen: the dress-up button, every category tab with two picks each, the next button, every
// big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include "support/LevelPlaythrough.h"

namespace {

TEST(DressUpPlaythrough, AFreshPlayerDressesTheGirlAndComesBackToTheLevels) {
  // Trousers, shoes, shirt, frock and band: the shirt and the frock pay apart.
  const program_test::LevelRun run = program_test::playLevel("dressup");
  program_test::expectLevelPlayedThrough(run, 5);
  std::filesystem::remove_all(run.data);
}

}  // namespace
