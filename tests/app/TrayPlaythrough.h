// Plays a tray level's script (tests/scripts/<level>_playthrough.jsonl) through the real game
// program from the selection screen, on a fresh data folder, and checks what every such
// playthrough must show: back on the selection screen, no error line, the pop-up opened and
// left, and a wallet of 100 + 2 welcome coins + one coin per category + five to seven big coins.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "platform/PreferenceStore.h"

namespace program_test {

inline void playTrayLevel(const std::string& level, int categories) {
  const auto data =
      std::filesystem::path(SALON_BINARY_DIR) / "test-data" / (level + "-playthrough");
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/" + level + "_playthrough.jsonl";
  const std::string out = runSalon("--headless --scene Selection --script " + script +
                                   " --data-dir " + data.string() + " --stats");

  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // Each category pays once however often it was chosen.
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 2 - categories;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace program_test
