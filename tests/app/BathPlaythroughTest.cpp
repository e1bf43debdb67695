// The bath level played through the real game program, headless, from the selection screen:
// the bath's button, the foam above every spawn point tapped as each of the five bursts begins
// (so the first bubble of every burst pops, wherever it came from), the next button once the
// bubbles stop, every big coin of the level-complete pop-up and the way back to the levels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"
#include "support/LevelPlaythrough.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BathPlaythrough, AFreshPlayerPopsBubblesFinishesTheBathAndComesBackToTheLevels) {
  const test_support::LevelRun run = test_support::playLevel("bath");
  const std::string& out = run.out;
  const std::filesystem::path& data = run.data;

  test_support::expectBackOnTheLevelsAfterThePopUp(out);
  // The pop-up opened after its last big coin, once.
  EXPECT_EQ(count(out, "AvtiveNext PopUp"), 1) << out;

  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  // A new wallet of 100, the two welcome coins, one coin per popped coin bubble (the script
  // pops at least one bubble of each of the five bursts, of either kind, and at most all 25
  // bubbles five bursts can send), and five to seven big coins.
  const int wallet = prefs->getInt("TotalCoin");
  EXPECT_GE(wallet, 100 + 2 + 0 + 5);
  EXPECT_LE(wallet, 100 + 2 + 25 + 7);
  // Every coin came with its star: ten star steps fill the skill bar once.
  const float steps = prefs->getInt("SkillStarCount") * 10 + prefs->getFloat("SkillBarValue") * 10;
  EXPECT_GE(steps, 2 + 5 - 0.01f);
  EXPECT_LE(steps, float(wallet - 100) + 0.01f);
  prefs.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
