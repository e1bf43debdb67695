// Whole frames of the game's scenes. Each scene, a few frames in, is compared with a reference
// frame drawn whole (tests/fixtures/frames, at 640x360 with the random blinking and sparkling
// switched off); the first references were drawn by the renderer from before it learnt to draw
// only what changed, and a scene whose look changes on purpose gets its reference drawn again:
//   SALON_WRITE_FRAMES=1 build/debug/salon_tests --gtest_filter='WholeFrame.EveryScene*'
// writes every scene's reference, drawn whole, instead of comparing. A played level is compared,
// frame after frame, with the same frame drawn whole.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScriptPlayer.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "support/Fixtures.h"

namespace {

// A pixel matches when no channel is further off than this (out of 255)...
constexpr int kChannelTolerance = 2;
// ...and a frame matches when no more than this share of its pixels do not.
constexpr double kPixelShareTolerance = 0.0005;

struct Difference {
  long long pixels = 0;  // pixels off by more than kChannelTolerance
  int worst = 0;         // the largest channel difference
  long long total = 0;
  bool matches() const { return double(pixels) <= kPixelShareTolerance * double(total); }
};

std::ostream& operator<<(std::ostream& os, const Difference& d) {
  return os << d.pixels << " of " << d.total << " pixels off by more than " << kChannelTolerance
            << " (worst " << d.worst << ")";
}

Difference compare(const engine::Renderer::Capture& a, const engine::Renderer::Capture& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) {
    d.pixels = d.total = 1;
    d.worst = 255;
    return d;
  }
  d.total = (long long)a.width * a.height;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int off = 0;
    for (int c = 0; c < 3; ++c)
      off = std::max(off, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
    d.worst = std::max(d.worst, off);
    if (off > kChannelTolerance) ++d.pixels;
  }
  return d;
}

engine::Renderer::Capture loadPng(const std::filesystem::path& file) {
  engine::Renderer::Capture c;
  SDL_Surface* png = IMG_Load(file.string().c_str());
  if (!png) return c;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(png);
  if (!rgb) return c;
  c.width = rgb->w;
  c.height = rgb->h;
  c.rgb.resize(std::size_t(c.width) * std::size_t(c.height) * 3);
  for (int y = 0; y < c.height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgb->pixels) + std::ptrdiff_t(y) * rgb->pitch,
                std::size_t(c.width) * 3, c.rgb.data() + std::size_t(y) * std::size_t(c.width) * 3);
  SDL_FreeSurface(rgb);
  return c;
}

// The behaviours that draw lots at random; the frames compared are those without them.
void stopRandomLooks(engine::Runtime& rt) {
  rt.visit([](engine::GameObject& g) {
    for (auto& c : g.components())
      for (const char* name : {"BlinkEffect", "BlinkEffect1", "ShopItemEffect"})
        if (c->typeName() == name)
          if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->setEnabled(false);
  });
}

engine::Runtime::Options drawingGame(int width, int height) {
  engine::Runtime::Options o = test_support::gameOptions();
  o.render = true;
  o.headless = true;
  o.width = width;
  o.height = height;
  return o;
}

TEST(WholeFrame, EverySceneLooksAsItDidWhenEveryFrameWasDrawnWhole) {
  const bool write = std::getenv("SALON_WRITE_FRAMES") != nullptr;
  int scenes = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(test_support::gameOptions().assetsDir / "scenes")) {
    const std::string scene = entry.path().stem().string();
    SCOPED_TRACE(scene);
    ++scenes;
    // Bath's bubbles rise at random after its first frames.
    const int frames = scene == "Bath" ? 10 : 40;
    const auto file =
        test_support::fixture("frames") / (scene + "_" + std::to_string(frames) + ".png");
    engine::Runtime rt(drawingGame(640, 360));
    rt.loadSceneNow(scene);
    stopRandomLooks(rt);
    rt.runFrames(frames);
    auto* renderer = rt.system<engine::Renderer>();
    ASSERT_TRUE(renderer->incremental());
    if (write) {
      renderer->setIncremental(false);
      const auto whole = renderer->capture();
      std::string error;
      ASSERT_TRUE(engine::PngFile::write({whole.width, whole.height, whole.rgb}, file, error))
          << error;
      continue;
    }
    const auto expected = loadPng(file);
    ASSERT_GT(expected.width, 0) << "no reference frame " << file << " for the scene";
    const Difference d = compare(renderer->capture(), expected);
    EXPECT_TRUE(d.matches()) << d;
  }
  EXPECT_GE(scenes, 11);
}

// The hair level played through by its script, from the loading screen: every 20th frame, what was
// kept and drawn in parts is the frame drawn whole.
TEST(WholeFrame, APlayedLevelDrawnInPartsIsTheLevelDrawnWhole) {
  auto script = app::ScriptPlayer::load(std::filesystem::path(SALON_SOURCE_DIR) / "tests" /
                                        "scripts" / "hair_playthrough.jsonl");
  // No interstitial on the way: a full-screen ad would take the script's taps.
  engine::Runtime::Options options = drawingGame(1280, 720);
  options.settingsFile =
      std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "scripts" / "no_interstitials.json";
  engine::Runtime rt(options);
  rt.loadSceneNow("SplashScene");
  auto* renderer = rt.system<engine::Renderer>();
  auto* input = rt.system<engine::Input>();
  ASSERT_NE(input, nullptr);
  int compared = 0, partial = 0;
  for (int frame = 1; rt.time() < script.lastEventTime() + 2; ++frame) {
    script.update(rt.time() + 1 / 60.0, *input);
    rt.tick(1 / 60.f);
    if (renderer->lastFrame().drawn && renderer->lastFrame().drawnPixels < 1280 * 720) ++partial;
    if (frame % 20 != 0) continue;
    const auto parts = renderer->capture();
    renderer->setIncremental(false);
    const auto whole = renderer->capture();
    renderer->setIncremental(true);
    const Difference d = compare(parts, whole);
    EXPECT_TRUE(d.matches()) << "frame " << frame << " in " << rt.sceneName() << ": " << d;
    ++compared;
  }
  EXPECT_EQ(rt.sceneName(), "Selection");
  EXPECT_GT(compared, 100);
  EXPECT_GT(partial, 500) << "most frames drew a part of the window";
}

}  // namespace
