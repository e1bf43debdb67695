// The daily prize and a level lock played through the real game program, headless, on a fresh
// data folder: the first run claims day 1 on the main page and buys the colour level on the
// selection screen; the second run on the same folder finds the level open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

TEST(CalendarLocksRun, APrizeClaimedAndALevelBoughtStayThatWayAfterARestart) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "calendar-locks-run";
  std::filesystem::remove_all(data);
  const std::string scripts = std::string(SALON_SOURCE_DIR) + "/tests/scripts/";
  const std::string first = test_support::runSalon(
      "--headless --scene Main_Menu --script " + scripts +
      "calendar_locks_first_run.jsonl --data-dir " + data.string() + " --stats");
  EXPECT_NE(first.find(" Reward [10 Coins] Claimed!"), std::string::npos) << first;
  EXPECT_NE(first.find(" scene=Selection "), std::string::npos) << first;
  EXPECT_EQ(first.find("[error]"), std::string::npos) << first;
  {
    auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
    // A new wallet of 100, the 10 coins of day 1, less the colour level's 100.
    EXPECT_EQ(prefs->getInt("TotalCoin"), 10);
    EXPECT_EQ(prefs->getInt("Level2Lock"), 1);
    EXPECT_EQ(prefs->getInt("daycount"), 1);
  }

  // The second run taps the colour level: with its lock gone the button itself answers and
  // the colour level starts.
  const std::string second = test_support::runSalon(
      "--headless --scene Selection --script " + scripts +
      "calendar_locks_second_run.jsonl --data-dir " + data.string() + " --stats");
  EXPECT_NE(second.find(" scene=HairColor "), std::string::npos) << second;
  EXPECT_EQ(second.find("[error]"), std::string::npos) << second;
  EXPECT_EQ(second.find("Unlock Level"), std::string::npos) << second;
  {
    auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
    EXPECT_EQ(prefs->getInt("TotalCoin"), 10 + 2) << "the colour level's two welcome coins";
    EXPECT_EQ(prefs->getInt("Level2Lock"), 1);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
