// The hair level played through the real game program, headless, from its first screen: the
// loading bar, the first daily prize on the main page, the main page's play button, the selection
// screen's hair button, the straightener, the curler and the scissors swept over the hair, the next
// button, every big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

TEST(HairPlaythrough, AFreshPlayerFinishesTheHairLevelAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "hair-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/hair_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --script " + script + " --data-dir " +
                                                 data.string() + " --stats");

  program_test::expectBackOnTheLevelsAfterThePopUp(out);

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // A new wallet of 100, the 10 coins of the first daily prize, the two welcome coins of the
  // level, one coin per finished tool, and one coin for each big coin of the pop-up (five to
  // seven).
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 10 - 2 - 3;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  // Every welcome star and every big coin's star filled one tenth of the skill bar.
  EXPECT_NEAR(prefs->getFloat("SkillBarValue"), (2 + bigCoins) * 0.1f, 1e-4f);
  EXPECT_EQ(prefs->getInt("SkillStarCount"), 0);
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
