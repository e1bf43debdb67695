// The game program played from its first screen with a script of taps, headless: the
// loading screen, the play button of the main menu, then the selection screen, where the
// character menu is opened, the sound muted and unmuted and the menu closed again.
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "support/RunProgram.h"

namespace {

TEST(Walkthrough, FromTheLoadingScreenThroughTheMainMenuToTheLevels) {
  auto data = shell_test::freshDataDir("walkthrough");
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/menu_walkthrough.jsonl";
  const std::string out = program_test::runSalon("--headless --script " + script + " --data-dir " +
                                                 data.string() + " --stats");
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  std::filesystem::remove_all(data);
}

}  // namespace
