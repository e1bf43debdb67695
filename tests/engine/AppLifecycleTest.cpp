// The app sent to the background and brought back, as Android does it: the events come from
// another thread, and the work must be done before the game thread hears of them (the store
// is saved, the mixer stopped); and a reset drawing device, after which every texture is made
// again and the next frame looks as the last one did.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/lifecycle/AppLifecycle.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "platform/PreferenceStore.h"
#include "support/Pointer.h"

using nlohmann::json;

namespace {

// Sends an event the way SDL's Java side does: from a thread of its own, returning when the
// watches have run. The queued copy is dropped so no later test's event loop sees it.
void sendFromAnotherThread(Uint32 type) {
  std::thread([type] {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }).join();
  SDL_FlushEvent(type);
}

TEST(AppLifecycle, GoingToTheBackgroundSavesAtOnceAndStopsTheSoundUntilTheAppReturns) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto dir = test_support::scratchDir("lifecycle");
  engine::Runtime::Options options;
  options.assetsDir = test_support::fixtures() / "assets_fx";
  options.dataDir = dir;
  options.audio = true;
  engine::Runtime rt(options);
  auto* audio = rt.system<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  rt.loadSceneDocument(
      {{"objects",
        {{{"name", "Radio"},
          {"components",
           {{{"type", "AudioSource"}, {"clip", "sounds/beep.wav"}, {"loop", true}}}}}}}},
      "radio");
  rt.runFrames(2);
  rt.prefs().setInt("TotalCoin", 57);  // changed this frame: the frame's end has not saved it
  ASSERT_EQ(rt.prefs().pendingCount(), 1u);

  sendFromAnotherThread(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(rt.system<engine::AppLifecycle>()->inBackground());
  EXPECT_EQ(rt.prefs().pendingCount(), 0u);
  {
    // The file holds it now: the process may be killed without another frame.
    auto reader = platform::PreferenceStore::open(dir / "prefs.sqlite");
    EXPECT_EQ(reader->getInt("TotalCoin"), 57);
  }
  EXPECT_TRUE(audio->mixerHalted());
  if (audio->deviceOpen()) {
    EXPECT_EQ(Mix_Paused(-1), 1) << "the playing loop is held";
  }
  sendFromAnotherThread(SDL_APP_DIDENTERBACKGROUND);  // the second of the pair changes nothing
  EXPECT_TRUE(audio->mixerHalted());

  sendFromAnotherThread(SDL_APP_WILLENTERFOREGROUND);
  EXPECT_FALSE(rt.system<engine::AppLifecycle>()->inBackground());
  EXPECT_FALSE(audio->mixerHalted());
  if (audio->deviceOpen()) {
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
  }

  // A game paused by its own menu stays silent when the app comes back.
  audio->setGamePaused(true);
  sendFromAnotherThread(SDL_APP_WILLENTERBACKGROUND);
  sendFromAnotherThread(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_TRUE(audio->mixerHalted());
  audio->setGamePaused(false);
  EXPECT_FALSE(audio->mixerHalted());
  std::filesystem::remove_all(dir);
}

TEST(AppLifecycle, LowMemorySavesAtOnce) {
  const auto dir = test_support::scratchDir("lowmemory");
  auto options = test_support::coreOptions();
  options.dataDir = dir;
  engine::Runtime rt(options);
  rt.prefs().setString("LastRewardTime", "2026-12-24T01:00:00Z");
  sendFromAnotherThread(SDL_APP_LOWMEMORY);
  EXPECT_EQ(rt.prefs().pendingCount(), 0u);
  std::filesystem::remove_all(dir);
}

struct Rgb {
  int r, g, b;
};

Rgb at(const engine::Renderer::Capture& c, engine::Vec2 world) {
  const engine::Vec2 s = engine::Screen::worldToScreen(world);
  const std::size_t i = (std::size_t(s.y) * std::size_t(c.width) + std::size_t(s.x)) * 3;
  return {c.rgb.at(i), c.rgb.at(i + 1), c.rgb.at(i + 2)};
}

json sprite(const std::string& name, const std::string& art, engine::Vec2 p, float size,
            int order) {
  return {{"name", name},
          {"transform", {{"position", {p.x, p.y, 0}}}},
          {"components", json::array({{{"type", "SpriteRenderer"},
                                       {"sprite", art},
                                       {"size", {size, size}},
                                       {"sortingOrder", order}}})}};
}

TEST(AppLifecycle, AfterADeviceResetEveryTextureIsMadeAgainAndTheFrameLooksTheSame) {
  for (Uint32 reset : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
    SCOPED_TRACE(reset == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
    engine::Runtime::Options o;
    o.assetsDir = test_support::fixtures() / "assets_render";
    o.render = true;
    o.width = 640;
    o.height = 360;
    engine::Runtime rt(o);
    // A wall (a large picture of its own), a small square on an atlas page, a text, and a
    // masked look inside a spot (render targets).
    json label = {{"name", "Label"},
                  {"components", json::array({{{"type", "UiRect"}, {"sizeDelta", {600, 200}}},
                                              {{"type", "Text"}, {"text", "Hello"}}})}};
    json look = sprite("Look", "art/red.svg", {4, 0}, 3, 2);
    look["components"][0]["maskInteraction"] = "VisibleInsideMask";
    json spot = {
        {"name", "Spot"},
        {"transform", {{"position", {4, 0, 0}}}},
        {"components",
         json::array({{{"type", "SpriteMask"}, {"sprite", "art/white.svg"}, {"size", {1, 1}}}})}};
    rt.loadSceneDocument(
        {{"objects", json::array({sprite("Wall", "art/blue.svg", {0, 0}, 30, 0),
                                  sprite("Square", "art/green.svg", {-4, 0}, 2, 1),
                                  look,
                                  spot,
                                  {{"name", "Canvas"},
                                   {"components", json::array({{{"type", "Canvas"}}})},
                                   {"children", json::array({label})}}})}},
        "reset");
    rt.runFrames(3);
    auto* renderer = rt.system<engine::Renderer>();
    const auto before = renderer->capture();
    const std::size_t textsRendered = renderer->texts()->renderCount();
    const std::size_t pages = renderer->textures()->atlasPages();
    ASSERT_GT(pages, 0u);

    sendFromAnotherThread(reset);
    rt.tick(1 / 60.f);
    EXPECT_EQ(renderer->rebuildCount(), 1);
    EXPECT_EQ(renderer->texts()->renderCount(), textsRendered + 1) << "the text is made again";
    EXPECT_EQ(renderer->textures()->atlasPages(), pages);
    EXPECT_TRUE(renderer->lastFrame().masksComposed);
    const auto after = renderer->capture();
    ASSERT_EQ(after.rgb.size(), before.rgb.size());
    const Rgb green = at(after, {-4, 0}), red = at(after, {4, 0}), blue = at(after, {4, 1.2f});
    EXPECT_LT(green.r + green.b, 10);
    EXPECT_GT(green.g, 245);
    EXPECT_GT(red.r, 245);
    EXPECT_LT(red.g + red.b, 10);
    EXPECT_GT(blue.b, 245);
    EXPECT_LT(blue.r + blue.g, 10);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < after.rgb.size(); ++i)
      if (after.rgb[i] != before.rgb[i]) ++differing;
    EXPECT_EQ(differing, 0u) << "the frame after the reset is the frame before it";
  }
}

}  // namespace
