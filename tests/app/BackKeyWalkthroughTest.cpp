// The back key through the real game program from a fresh data folder: in a level it goes home
// to the main page, where it first closes the daily-gifts window, then offers rating; after the
// rating pop-up is dismissed it offers to leave, and confirming ends the program cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/Fixtures.h"
#include "support/RunProgram.h"

TEST(BackKeyWalkthrough, FromALevelToTheMainPageToTheExitPopupAndOut) {
  const auto data = test_support::scratchDir("back-key-walkthrough");
  const auto script =
      std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "scripts" / "back_key_walkthrough.jsonl";
  // --frames far past the script: only the exit pop-up can end the run this early.
  const test_support::ProgramRun run =
      test_support::runProgram("--headless --scene Hair --frames 3000 --stats --script " +
                               script.string() + " --data-dir " + data.string());
  ASSERT_TRUE(test_support::endedCleanly(run));
  EXPECT_NE(run.output.find("the player chose to leave the game"), std::string::npos) << run.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(stats frames=(\d+) scene=(\S+))")))
      << run.output;
  EXPECT_EQ(m[2].str(), "Main_Menu");
  // The leave button is tapped 8.6 s in: the run ends there, not at its 3000th frame.
  EXPECT_LT(std::stoi(m[1].str()), 560);
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  std::filesystem::remove_all(data);
}
