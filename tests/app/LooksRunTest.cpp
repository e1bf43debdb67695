// The looks page played through the real game program, headless, on a fresh data folder.
// A look bought with coins: its card opens its pop-up, the coin button pays 30 of the new
// wallet's 100, the pop-up goes and a tap on the opened card starts its scene. The whole way
// from the loading screen: the gifts window closed, the levels, the looks page, the coin look
// bought, then the video-locked look's three videos watched to their end on the desktop's test
// networks (each request pays its 20 coins), and its card starts the dress-up level. A second
// run on the same folder finds both looks open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

const std::string kScripts = std::string(SALON_SOURCE_DIR) + "/tests/scripts/";

TEST(LooksRun, ALookBoughtWithCoinsOpensItsSceneAndStaysBought) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "looks-run";
  std::filesystem::remove_all(data);
  const std::string out =
      test_support::runSalon("--headless --scene Wardrobe --script " + kScripts +
                             "looks_buy_with_coins.jsonl --data-dir " + data.string() + " --stats");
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

TEST(LooksRun, FromTheLoadingScreenALookIsBoughtAnotherOpenedByVideosAndBothStayOpen) {
  const auto data = std::filesystem::path(SALON_BINARY_DIR) / "test-data" / "looks-videos-run";
  std::filesystem::remove_all(data);
  const std::string first = test_support::runSalon(
      "--headless --scene SplashScene --settings " + kScripts + "looks_settings.json --script " +
      kScripts + "looks_first_run.jsonl --data-dir " + data.string() + " --stats");
  EXPECT_NE(first.find("My: 30 : 100"), std::string::npos) << first;
  EXPECT_NE(first.find("Item Unlock: 1"), std::string::npos) << first;
  EXPECT_NE(first.find(" scene=DressUp "), std::string::npos) << first;
  EXPECT_EQ(first.find("[error]"), std::string::npos) << first;
  {
    auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
    EXPECT_EQ(prefs->getInt("PartyLook"), 1);
    EXPECT_EQ(prefs->getInt("PrincessDress"), 1);
    EXPECT_EQ(prefs->getInt("PrincessDresstotalVideo"), 0);
    // 100, less the coin look's 30, 20 for each of the three videos, and the dress-up level's
    // two welcome coins if they landed before the run ended.
    EXPECT_GE(prefs->getInt("TotalCoin"), 130);
    EXPECT_LE(prefs->getInt("TotalCoin"), 132);
  }

  const std::string second =
      test_support::runSalon("--headless --scene Wardrobe --script " + kScripts +
                             "looks_second_run.jsonl --data-dir " + data.string() + " --stats");
  EXPECT_NE(second.find(" scene=Makeup "), std::string::npos) << second;
  EXPECT_EQ(second.find("My: "), std::string::npos) << second;  // nothing paid again
  EXPECT_EQ(second.find("[error]"), std::string::npos) << second;
  std::filesystem::remove_all(data);
}

}  // namespace
