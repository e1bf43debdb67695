// Every level with a scripted playthrough (tests/scripts/<level>_playthrough.jsonl), played
// through the real game program, headless, on a fresh data folder, and checked the same way:
// back on the selection screen after the level-complete pop-up with nothing gone wrong, and the
// wallet holding what the level pays (support/LevelPlaythrough.h). A new level's playthrough is
// a row of the table. The bath, whose bubbles come at random, has its own test.
//
// The scripts: hair starts on the first screen (the loading bar, the first daily prize, the
// main page's play button) and sweeps the straightener, the curler and the scissors over the
// hair; colour buys its level with a new wallet's coins, picks the first shade, pours the
// developer and the colour, then brushes every row of the hair; facial runs the cleanser, the
// sponge, the nose and its arrow, the strawberry pack and its brush, both cucumber slices, the
// rest and the towel; makeup and dress-up open every category tab and take two choices in each.
// Each then presses the next button, taps every big coin of the pop-up and goes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/LevelPlaythrough.h"

namespace {

struct Playthrough {
  const char* level;
  const char* startScene;
  int levelAwards;      // coins the level's own steps pay
  int startingWallet;   // what the player has when the level begins
  const char* printed;  // a line piece the run must print, or nullptr
};

const Playthrough kPlaythroughs[] = {
    // A new wallet of 100 and the 10 coins of the first daily prize; one coin per finished
    // tool.
    {"hair", "SplashScene", 3, 100 + 10, nullptr},
    // A new wallet of 100 paid for the level; three awards: poured, mixed, painted. The brush
    // counted its way to the last spot.
    {"colour", "Selection", 3, 100 - 100, "] 161\n"},
    // One coin for each of the five steps: cleanser, sponge, pack, cucumbers, towel.
    {"facial", "Selection", 5, 100, nullptr},
    // Blush, lipstick, lenses, brows, eyeliner and eyeshadow each pay once.
    {"makeup", "Selection", 6, 100, nullptr},
    // Trousers, shoes, shirt, frock and band: the shirt and the frock pay apart.
    {"dressup", "Selection", 5, 100, nullptr},
};

// Names the level in test output instead of dumping the row's bytes.
void PrintTo(const Playthrough& p, std::ostream* os) {
  *os << p.level;
}

class LevelPlaythroughs : public testing::TestWithParam<Playthrough> {};

TEST_P(LevelPlaythroughs, AFreshPlayerFinishesTheLevelAndComesBackToTheLevels) {
  const Playthrough& p = GetParam();
  const test_support::LevelRun run = test_support::playLevel(p.level, p.startScene);
  if (p.printed) {
    EXPECT_NE(run.out.find(p.printed), std::string::npos) << run.out;
  }
  test_support::expectLevelPlayedThrough(run, p.levelAwards, p.startingWallet);
  std::filesystem::remove_all(run.data);
}

INSTANTIATE_TEST_SUITE_P(EveryScriptedLevel, LevelPlaythroughs, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return std::string(info.param.level);
                         });

}  // namespace
