// A game whose sound files are gone still plays: the music and clicks are silence with one
// error line each, the loading screen reaches the main menu, and check-scenes still reports
// every missing file. A scene that cannot be loaded leaves the player where they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"
#include "platform/Log.h"
#include "support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

// Error lines that contain `text`.
int errorsWith(const platform::log::Capture& capture, std::string_view text) {
  int n = 0;
  for (const auto& line : capture.lines())
    n += line.level == platform::log::Level::Error && line.text.find(text) != std::string::npos;
  return n;
}

// The game's assets with an empty sounds folder.
fs::path silentAssets() {
  const fs::path source = fs::path(SALON_SOURCE_DIR) / "assets";
  const fs::path dir = fs::temp_directory_path() / ("salon-silent-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sounds");
  for (const char* sub : {"art", "prefabs", "scenes"})
    fs::create_directory_symlink(source / sub, dir / sub);
  fs::copy_file(source / "settings.json", dir / "settings.json");
  return dir;
}

TEST(MissingSounds, TheGameGoesFromTheLoadingScreenToTheMenuInSilence) {
  const fs::path assets = silentAssets();
  engine::Runtime::Options options;
  options.assetsDir = assets;
  platform::log::Capture capture;
  {
    engine::Runtime rt(options);
    ASSERT_NO_THROW(rt.loadSceneNow("SplashScene"));
    rt.runFrames(60 * 8);
    EXPECT_EQ(rt.sceneName(), "Main_Menu") << "the loading screen hands over";
    // Each missing file is said once, however often it is played.
    for (const auto& line : capture.lines()) {
      if (line.level == platform::log::Level::Error) {
        EXPECT_EQ(errorsWith(capture, line.text), 1) << line.text;
      }
    }
    EXPECT_TRUE(0 < errorsWith(capture, "audio: cannot read sounds/"));

    std::vector<std::string> errors = rt.checkAll();
    bool reported = false;
    for (const auto& e : errors) reported |= e.find("missing asset sounds/") != std::string::npos;
    EXPECT_TRUE(reported) << "check-scenes still reports the missing sounds";
  }
  fs::remove_all(assets);
}

TEST(MissingSounds, ABrokenSceneLeavesThePlayerOnTheSceneTheyWereOn) {
  const fs::path assets = silentAssets();
  fs::remove(assets / "scenes");
  fs::create_directories(assets / "scenes");
  const fs::path source = fs::path(SALON_SOURCE_DIR) / "assets" / "scenes";
  fs::copy_file(source / "Main_Menu.json", assets / "scenes" / "Main_Menu.json");
  std::ofstream(assets / "scenes" / "Selection.json") << "{\"objects\": [ {\"name\": 1e999} ]}";
  engine::Runtime::Options options;
  options.assetsDir = assets;
  {
    engine::Runtime rt(options);
    rt.loadSceneNow("Main_Menu");
    platform::log::Capture capture;
    rt.loadScene("Selection");
    rt.runFrames(2);
    EXPECT_EQ(rt.sceneName(), "Main_Menu");
    EXPECT_TRUE(0 < errorsWith(capture, "scenes/Selection.json:1:")) << "named with its line";
    rt.loadScene("Nowhere");
    rt.runFrames(2);
    EXPECT_EQ(rt.sceneName(), "Main_Menu");
    EXPECT_FALSE(rt.roots().empty());
  }
  fs::remove_all(assets);
}

}  // namespace
