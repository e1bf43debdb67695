// The runtime's preference store: values written in one run are there in the next, and
// writes reach the file at the end of the frame that made them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/PreferenceStore.h"

namespace {

std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::path(SALON_BINARY_DIR) / "test-data" /
             (std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(RuntimeStore, ValuesSurviveARuntimeRestart) {
  auto dir = freshDir("restart");
  auto options = testing_support::coreOptions();
  options.dataDir = dir;
  {
    engine::Runtime rt(options);
    rt.prefs().setInt("TotalCoin", 102);
    rt.prefs().setFloat("SkillBarValue", 0.3f);
    rt.prefs().setString("LastRewardTime", "2026-12-22T10:00:00.0000000Z");
    rt.tick(1 / 60.f);
    EXPECT_EQ(rt.prefs().pendingCount(), 0u) << "the frame's end commits";
    rt.prefs().setInt("Sound", 1);  // written in the last frame, saved at teardown
  }
  engine::Runtime rt(options);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 102);
  EXPECT_FLOAT_EQ(rt.prefs().getFloat("SkillBarValue"), 0.3f);
  EXPECT_EQ(rt.prefs().getString("LastRewardTime"), "2026-12-22T10:00:00.0000000Z");
  EXPECT_EQ(rt.prefs().getInt("Sound"), 1);
  EXPECT_FALSE(rt.prefs().hasKey("totalcoin")) << "keys are case-sensitive";
  std::filesystem::remove_all(dir);
}

}  // namespace
