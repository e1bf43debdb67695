// The facial level played through the real game program, headless, from the selection
// screen: the facial button, the cleanser, the sponge, the nose and its arrow, the strawberry
// pack and its brush, both cucumber slices, the rest, the towel, the next button, every big
// coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include "support/LevelPlaythrough.h"

namespace {

TEST(FacialPlaythrough, AFreshPlayerFinishesTheFacialAndComesBackToTheLevels) {
  const program_test::LevelRun run = program_test::playLevel("facial");
  // One coin for each of the five steps: cleanser, sponge, pack, cucumbers, towel.
  program_test::expectLevelPlayedThrough(run, 5);
  std::filesystem::remove_all(run.data);
}

}  // namespace
