// What every level's scripted playthrough ends with, checked the same way for each level: the
// program is back on the selection screen with no error line, the level-complete pop-up was
// counted and left, and a fresh wallet of 100 holds the two welcome coins, the level's own
// awards and one coin for each big coin of the pop-up (five to seven), whose stars, like the
// welcome stars, each filled a tenth of the skill bar.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

namespace program_test {

inline void expectLevelPlayedThrough(const std::string& out, const std::filesystem::path& data,
                                     int levelAwards) {
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 2 - levelAwards;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  EXPECT_NEAR(prefs->getFloat("SkillBarValue"), (2 + bigCoins) * 0.1f, 1e-4f);
  EXPECT_EQ(prefs->getInt("SkillStarCount"), 0);
}

}  // namespace program_test
