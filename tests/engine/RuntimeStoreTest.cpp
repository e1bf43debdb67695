// The runtime's preference store: values written in one run are there in the next, and
// writes reach the file at the end of the frame that made them; the store opens beside the
// systems' start and is in hand once the runtime is made, and a data folder where no store
// can be made still fails the start. Settings over the assets' ones come in with the runtime.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"
#include "support/Pointer.h"

namespace {

std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::path(SALON_BINARY_DIR) / "test-data" /
             (std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(RuntimeStore, ValuesSurviveARuntimeRestart) {
  auto dir = freshDir("restart");
  auto options = test_support::coreOptions();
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

TEST(RuntimeStore, TheStoreIsOpenOnceTheRuntimeIsMade) {
  auto dir = freshDir("opened");
  auto options = test_support::coreOptions();
  options.dataDir = dir;
  {
    engine::Runtime rt(options);
    // Written before any frame: the teardown commits it.
    rt.prefs().setInt("Coins", 7);
  }
  engine::Runtime rt(options);
  EXPECT_TRUE(rt.prefs().persistent());
  EXPECT_EQ(rt.prefs().file(), dir / "prefs.sqlite");
  EXPECT_EQ(rt.prefs().getInt("Coins"), 7);
  std::filesystem::remove_all(dir);
}

TEST(RuntimeStore, ADataFolderWhereNoStoreCanBeMadeFailsTheStart) {
  auto dir = freshDir("unusable");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "plain-file") << "not a folder";
  auto options = test_support::coreOptions();
  options.dataDir = dir / "plain-file";
  EXPECT_THROW(engine::Runtime rt(options), std::runtime_error);
  EXPECT_EQ(engine::Runtime::currentOrNull(), nullptr);
  engine::Runtime next(test_support::coreOptions());  // the next one starts as usual
  std::filesystem::remove_all(dir);
}

TEST(RuntimeSettings, AFileOverTheAssetsSettingsComesInWithTheRuntime) {
  auto dir = freshDir("settings");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "over.json") << R"({"app": {"title": "Salon Test"}})";
  struct Case {
    const char* what;
    std::filesystem::path file;
    const char* title;
  };
  const Case cases[] = {
      {"the assets' settings alone", {}, "Salon"},
      {"a file over them", dir / "over.json", "Salon Test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto options = test_support::gameOptions();
    options.settingsFile = c.file;
    engine::Runtime rt(options);
    EXPECT_EQ(rt.settings().getString("app.title"), c.title);
    EXPECT_EQ(rt.settings().getString("app.package_id"), "com.tinybrush.salon")
        << "keys the file does not name keep the assets' values";
  }
  auto options = test_support::gameOptions();
  options.settingsFile = dir / "missing.json";
  EXPECT_THROW(engine::Runtime rt(options), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
