// The colour level played through the real game program, headless, from the selection screen:
// the colour level's button, the first shade, the developer bottle to the bowl, the cap, the
// colour bottle to the bowl, the mixing, the brush over every row of the hair, the next
// button, every big coin of the level-complete pop-up and the way back to the selection screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunProgram.h"
#include "platform/PreferenceStore.h"

namespace {

TEST(ColourPlaythrough, AFreshPlayerColoursTheHairAndComesBackToTheLevels) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "colour-playthrough";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/colour_playthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --scene Selection --script " + script +
                                                 " --data-dir " + data.string() + " --stats");

  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  // The brush counted its way to the last spot, and the pop-up was counted and left.
  EXPECT_NE(out.find("] 161\n"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // A new wallet of 100, the two welcome coins of the level, the three awards (poured, mixed,
  // painted) and one coin for each big coin of the pop-up (five to seven).
  const int wallet = prefs->getInt("TotalCoin");
  const int bigCoins = wallet - 100 - 2 - 3;
  EXPECT_GE(bigCoins, 5) << "wallet " << wallet;
  EXPECT_LE(bigCoins, 7) << "wallet " << wallet;
  EXPECT_NEAR(prefs->getFloat("SkillBarValue"), (2 + bigCoins) * 0.1f, 1e-4f);
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
