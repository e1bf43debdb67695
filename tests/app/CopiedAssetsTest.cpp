// The game runs from a copy of its assets in a scratch folder, as it does when installed or
// packaged: every scene, template, picture, sound, the font and the settings come from the
// copy, and a file missing from the copy is missed there, named by its place in the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"

namespace fs = std::filesystem;

namespace {

class CopiedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_ = test_support::scratchDir("copied-assets") / "assets";
    fs::copy(fs::path(SALON_SOURCE_DIR) / "assets", copy_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(copy_.parent_path()); }

  engine::Runtime::Options options() const {
    engine::Runtime::Options o;
    o.assetsDir = copy_;
    o.render = true;
    return o;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& line : log_.lines())
      if (line.level == platform::log::Level::Error) out.push_back(line.text);
    return out;
  }

  fs::path copy_;
  platform::log::Capture log_;
};

TEST_F(CopiedAssets, TheStartSceneRunsFromTheCopyWithItsPicturesTextsAndSettings) {
  {
    // A change made only in the copy shows that the copy is what is read.
    auto settings = nlohmann::json::parse(std::ifstream(copy_ / "settings.json"));
    settings["app"]["title"] = "Salon from a copy";
    std::ofstream(copy_ / "settings.json", std::ios::trunc) << settings.dump(2);
  }
  engine::Runtime rt(options());
  EXPECT_EQ(rt.settings().getString("app.title"), "Salon from a copy");
  rt.loadSceneNow("SplashScene");
  rt.runFrames(60);
  EXPECT_EQ(rt.sceneName(), "SplashScene");
  auto* renderer = rt.system<engine::Renderer>();
  EXPECT_GT(renderer->textures()->textureCount(), 0u);
  EXPECT_GT(renderer->texts()->renderCount(), 0u) << "the font came from the copy";
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(CopiedAssets, WhatTheCopyLacksIsMissedInTheCopy) {
  fs::remove(copy_ / "scenes" / "Main_Menu.json");
  fs::remove(copy_ / "fonts" / "ComicNeue-Bold.otf");
  engine::Runtime rt(options());
  EXPECT_THROW(
      {
        try {
          rt.loadSceneNow("Main_Menu");
        } catch (const engine::SceneError& e) {
          EXPECT_EQ(e.errors, std::vector<std::string>{"scenes/Main_Menu.json: no such scene"});
          throw;
        }
      },
      engine::SceneError);
  rt.loadSceneNow("SplashScene");
  rt.runFrames(3);
  // The font is missed once (by the first frame's text), not once a frame, and the loading
  // screen's preparing of the main page's pictures (from its second frame) misses the scene
  // once.
  const auto found = errors();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("text: no font: cannot read " +
                          (copy_ / "fonts" / "ComicNeue-Bold.otf").string()),
            std::string::npos)
      << found[0];
  EXPECT_NE(found[1].find("PreparePictures: no scene Main_Menu"), std::string::npos) << found[1];
}

}  // namespace
