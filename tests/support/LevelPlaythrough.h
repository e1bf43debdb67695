// What every level's scripted playthrough is and ends with, checked the same way for each
// level: the real program plays tests/scripts/<level>_playthrough.jsonl on a fresh data
// folder, ends back on the selection screen with no error line after the level-complete
// pop-up was counted and left, and the wallet holds what the player started with, the two
// welcome coins, the level's own awards and one coin for each big coin of the pop-up (five to
// seven), whose stars, like the welcome stars, each filled a tenth of the skill bar.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace test_support {

struct LevelRun {
  std::string out;
  std::filesystem::path data;
};

// Plays the level's script from `scene` on a fresh data folder of its own.
inline LevelRun playLevel(const std::string& level, const std::string& scene = "Selection") {
  LevelRun run;
  run.data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / (level + "-playthrough");
  std::filesystem::remove_all(run.data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/" + level + "_playthrough.jsonl";
  run.out = runSalon("--headless --scene " + scene + " --script " + script + " --data-dir " +
                     run.data.string() + " --stats");
  return run;
}

// Back on the levels after the pop-up, and nothing went wrong on the way.
inline void expectBackOnTheLevelsAfterThePopUp(const std::string& out) {
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;
}

// The whole check; `startingWallet` is what the player had when the level began (a new
// wallet of 100, less what was spent on the way, plus any prize).
inline void expectLevelPlayedThrough(const LevelRun& run, int levelAwards,
                                     int startingWallet = 100) {
  expectBackOnTheLevelsAfterThePopUp(run.out);
  auto prefs = platform::PreferenceStore::open(run.data / "prefs.sqlite");
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - startingWallet - 2 - levelAwards;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  EXPECT_NEAR(prefs->getFloat("SkillBarValue"), (2 + bigCoins) * 0.1f, 1e-4f);
  EXPECT_EQ(prefs->getInt("SkillStarCount"), 0);
}

}  // namespace test_support
