// The hair level played through the real game program from its first screen, headless, on a
// fresh data folder, with the ad stand-in's first network filling every request: the pop-up's
// "DoubleCoin" button pays the doubling into the stored wallet at once, a test video plays to
// its end and tells the button so, and the next button still leads back to the levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

TEST(DoubleCoinRun, TheLevelsCoinsAreDoubledOnceAndTheVideoIsWatched) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "double-coin-run";
  std::filesystem::remove_all(data);
  const std::string scripts = std::string(SALON_SOURCE_DIR) + "/tests/scripts/";
  const std::string out = test_support::runSalon(
      "--headless --script " + scripts + "hair_double_coin.jsonl --settings " + scripts +
      "double_coin_settings.json --data-dir " + data.string() + " --stats");
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("Ad stand-in: AdMob test Rewarded video on screen"), std::string::npos) << out;
  EXPECT_NE(out.find("WatchRewardedVideoCaller: DoubleCoin video watched"), std::string::npos)
      << out;

  std::smatch m;
  const std::regex doubled("the level's (\\d+) coins doubled: (\\d+) more");
  ASSERT_TRUE(std::regex_search(out, m, doubled)) << out;
  EXPECT_EQ(
      std::distance(std::sregex_iterator(out.begin(), out.end(), doubled), std::sregex_iterator()),
      1)
      << "the pop-up pays its doubling once";
  const int earned = std::stoi(m[1]), more = std::stoi(m[2]);
  EXPECT_GT(earned, 0);
  EXPECT_EQ(more, 2 * earned);

  // A new wallet of 100, the first daily prize's 10, the two welcome coins, one per finished
  // tool (3), one per big coin of the pop-up (five to seven), and the doubling.
  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  const int bigCoins = prefs->getInt("TotalCoin") - 110 - 2 - 3 - more;
  EXPECT_GE(bigCoins, 5);
  EXPECT_LE(bigCoins, 7);
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
