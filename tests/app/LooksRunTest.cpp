// The looks page played through the real game program, headless, on a fresh data folder: the
// coin-locked look's card opens its pop-up, the coin button pays 30 of the new wallet's 100,
// the pop-up goes and a tap on the opened card starts its scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

TEST(LooksRun, ALookBoughtWithCoinsOpensItsSceneAndStaysBought) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "looks-run";
  std::filesystem::remove_all(data);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/looks_buy_with_coins.jsonl";
  const std::string out = test_support::runSalon("--headless --scene Wardrobe --script " + script +
                                                 " --data-dir " + data.string() + " --stats");
  EXPECT_NE(out.find("My: 30 : 100"), std::string::npos) << out;
  EXPECT_NE(out.find(" scene=Makeup "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  EXPECT_EQ(prefs->getInt("PartyLook"), 1);
  EXPECT_EQ(prefs->getInt("PrincessDress"), 0);
  EXPECT_EQ(prefs->getInt("PrincessDresstotalVideo"), 3);
  EXPECT_EQ(prefs->getInt("Onetime"), 1);
  // Coins of the welcome flights at the level's start may have landed too.
  EXPECT_GE(prefs->getInt("TotalCoin"), 70);
  EXPECT_LE(prefs->getInt("TotalCoin"), 72);
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
