// The facial level played through the real game program, headless, from the selection
// screen: the facial button, the cleanser, the sponge, the nose and its arrow, the strawberry
// pack and its brush, both cucumber slices, the rest, the towel, the next button, every big
// coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "platform/PreferenceStore.h"

namespace {

TEST(FacialPlaythrough, AFreshPlayerFinishesTheFacialAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "facial-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/facial_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --scene Selection --script " + script +
                                                 " --data-dir " + data.string() + " --stats");

  program_test::expectBackOnTheLevelsAfterThePopUp(out);

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // A new wallet of 100, the two welcome coins, one coin for each of the five steps
  // (cleanser, sponge, pack, cucumbers, towel), and one for each big coin of the pop-up.
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 2 - 5;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
