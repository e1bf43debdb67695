// The dress-up level played through the real game program, headless, from the selection
// screen: the dress-up button, every category tab with two picks each, the next button, every
// big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunProgram.h"
#include "platform/PreferenceStore.h"

namespace {

TEST(DressUpPlaythrough, AFreshPlayerDressesTheGirlAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "dressup-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/dressup_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --scene Selection --script " + script +
                                                 " --data-dir " + data.string() + " --stats");

  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // A new wallet of 100, the two welcome coins, one coin per category however often it was
  // picked (trousers, shoes, shirt, frock, band), and one coin for each big coin of the pop-up
  // (five to seven).
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 2 - 5;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
