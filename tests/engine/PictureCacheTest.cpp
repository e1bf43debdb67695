// Pictures ready before they show: a scene's first frame prepares every picture the scene
// names (shown or not), a sharper texture of a picture that has one comes from the
// background threads, PreparePictures readies later scenes, rasterised art is kept in the
// data folder and a stale or damaged entry is rasterised again, never shown; and the text
// cache keeps a bounded number of textures; pictures a loading screen prepares are made once,
// at the size the later scene draws them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/DrawnSizes.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"

using nlohmann::json;

namespace {

std::filesystem::path assets() {
  return std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_render";
}

engine::Runtime::Options drawing(const std::filesystem::path& data = {}) {
  engine::Runtime::Options o;
  o.assetsDir = assets();
  o.dataDir = data;
  o.render = true;
  o.headless = true;
  o.width = 640;
  o.height = 360;
  return o;
}

json sprite(const std::string& name, const std::string& art, float size, bool active = true) {
  return {{"name", name},
          {"active", active},
          {"components",
           json::array({{{"type", "SpriteRenderer"}, {"sprite", art}, {"size", {size, size}}}})}};
}

// The centre pixel of the frame, as drawn now.
std::array<int, 3> centre(engine::Runtime& rt) {
  auto shot = rt.system<engine::Renderer>()->capture();
  std::size_t i = (std::size_t(shot.height / 2) * std::size_t(shot.width) + shot.width / 2) * 3;
  return {shot.rgb.at(i), shot.rgb.at(i + 1), shot.rgb.at(i + 2)};
}

std::vector<std::filesystem::path> entries(
    const std::filesystem::path& dir) {  // the raster files, not the half-written ones
  std::vector<std::filesystem::path> out;
  if (std::filesystem::exists(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".raster") out.push_back(e.path());
  return out;
}

TEST(PictureCache, ASceneFirstFramePreparesThePicturesItHoldsButDoesNotShow) {
  engine::Runtime rt(drawing());
  rt.loadSceneDocument({{"objects", json::array({sprite("Shown", "art/red.svg", 2),
                                                 sprite("Later", "art/green.svg", 2, false)})}},
                       "prepare");
  rt.tick(1 / 60.f);
  auto* textures = rt.system<engine::Renderer>()->textures();
  const std::size_t after = textures->textureCount();
  EXPECT_GE(after, 2u) << "the hidden sprite's picture is ready too";
  // Showing it later decodes nothing on that frame.
  rt.findByPath("Later")->setActive(true);
  rt.tick(1 / 60.f);
  EXPECT_FALSE(textures->hasQueued());
  EXPECT_EQ(textures->inBackground(), 0u);
  EXPECT_EQ(textures->textureCount(), after);
}

TEST(PictureCache, ASharperTextureComesFromTheBackgroundWhileTheOldOneStandsIn) {
  engine::Runtime rt(drawing());
  rt.loadSceneDocument({{"objects", json::array({sprite("Grows", "art/red.svg", 1)})}}, "grow");
  rt.tick(1 / 60.f);
  auto* textures = rt.system<engine::Renderer>()->textures();
  auto* s = rt.findByPath("Grows")->getComponent<engine::SpriteRenderer>();
  s->size = {8, 8};
  rt.tick(1 / 60.f);
  EXPECT_EQ(textures->inBackground(), 1u) << "the frame did not wait for it";
  EXPECT_EQ(centre(rt), (std::array<int, 3>{255, 0, 0})) << "the smaller texture stands in";
  textures->finishBackground();
  const float drawn = 8 / engine::Screen::worldPerPixel();
  const auto* tex = textures->find("art/red.svg", drawn, drawn);
  ASSERT_NE(tex, nullptr);
  EXPECT_GE(float(tex->width), drawn - 1);
  EXPECT_EQ(textures->inBackground(), 0u);
}

// A scratch assets folder with the fixture's art and a scene "Later" that shows blue.svg
// (100 pixels square) `size` world units wide.
std::filesystem::path withLaterScene(const std::string& name, float size = 2) {
  const auto dir = test_support::scratchDir(name);
  std::filesystem::copy(assets() / "art", dir / "art");
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Later.json")
      << json{{"objects", json::array({sprite("Blue", "art/blue.svg", size)})}}.dump();
  return dir;
}

// A first scene whose first object prepares the pictures of "Later", with `shown` after it.
void loadPreparingLater(engine::Runtime& rt, const json& shown = json::array()) {
  json objects = json::array(
      {{{"name", "Prepare"},
        {"components",
         json::array({{{"type", "PreparePictures"}, {"scenes", json::array({"Later"})}}})}}});
  for (const json& o : shown) objects.push_back(o);
  rt.loadSceneDocument({{"objects", objects}}, "first");
}

TEST(PictureCache, PreparePicturesReadiesLaterScenesInTheBackground) {
  const auto dir = withLaterScene("prepare-pictures");
  engine::Runtime::Options o = drawing();
  o.assetsDir = dir;
  engine::Runtime rt(o);
  loadPreparingLater(rt);
  rt.runFrames(2);  // Start hands the pictures over
  auto* textures = rt.system<engine::Renderer>()->textures();
  textures->finishBackground();
  const std::size_t ready = textures->textureCount();
  EXPECT_GE(ready, 1u);
  rt.loadSceneNow("Later");
  rt.tick(1 / 60.f);
  EXPECT_EQ(textures->textureCount(), ready) << "its first frame rasterised nothing";
  EXPECT_EQ(centre(rt), (std::array<int, 3>{0, 0, 255}));
}

TEST(PictureCache, WithADataFolderLaterScenesAreRasterisedToDiskAndHoldNoTexture) {
  const auto dir = withLaterScene("prepare-on-disk");
  engine::Runtime::Options o = drawing(dir / "data");
  o.assetsDir = dir;
  engine::Runtime rt(o);
  loadPreparingLater(rt);
  rt.runFrames(2);
  auto* textures = rt.system<engine::Renderer>()->textures();
  textures->finishBackground();
  EXPECT_EQ(textures->textureCount(), 0u) << "nothing held for a scene not shown yet";
  const auto kept = entries(dir / "data" / "art-cache");
  ASSERT_EQ(kept.size(), 1u);
  const auto written = std::filesystem::last_write_time(kept[0]);
  rt.loadSceneNow("Later");
  rt.tick(1 / 60.f);
  EXPECT_EQ(centre(rt), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(std::filesystem::last_write_time(kept[0]), written) << "read back, not rasterised";
}

// What the loading screen prepares is made at the size this screen shows it (known before
// the first frame, when the loading screen's Start hands it over), and a picture the loading
// screen shows itself is not made a second time for the later scene: the later scene's first
// frame rasterises nothing, and nothing is rasterised twice.
TEST(PictureCache, PreparedPicturesAreMadeOnceAtTheSizeTheLaterSceneShows) {
  struct Case {
    const char* name;
    bool dataFolder;
    bool firstShowsIt;  // the loading screen shows the later scene's picture too
  };
  const Case cases[] = {
      {"kept on disk, shown later only", true, false},
      {"kept on disk, shown now and later", true, true},
      {"textures, shown later only", false, false},
      {"textures, shown now and later", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown at its own size (100 pixels of art, one world unit) on a 360-line screen.
    const auto dir = withLaterScene("prepare-once", 1);
    engine::Runtime::Options o = drawing(c.dataFolder ? dir / "data" : std::filesystem::path());
    o.assetsDir = dir;
    engine::Runtime rt(o);
    loadPreparingLater(
        rt, c.firstShowsIt ? json::array({sprite("Now", "art/blue.svg", 1)}) : json::array());
    rt.runFrames(2);  // the second frame hands the later scene's pictures over
    auto* textures = rt.system<engine::Renderer>()->textures();
    textures->finishBackground();
    EXPECT_EQ(textures->rasterised(), 1u);
    if (c.dataFolder) {
      EXPECT_EQ(entries(dir / "data" / "art-cache").size(), 1u);
    }
    rt.loadSceneNow("Later");
    rt.tick(1 / 60.f);
    EXPECT_EQ(centre(rt), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(textures->rasterised(), 1u) << "the later scene's first frame rasterised again";
    EXPECT_FALSE(textures->hasQueued());
    EXPECT_EQ(textures->inBackground(), 0u);
  }
}

// The loading screen's first frame makes only its own art; the scenes it prepares follow one
// a frame, in the order listed.
TEST(PictureCache, PreparePicturesWaitsForTheFirstFrameThenGoesOneSceneAFrame) {
  const auto dir = withLaterScene("prepare-in-order", 1);
  std::ofstream(dir / "scenes" / "Next.json")
      << json{{"objects", json::array({sprite("Green", "art/green.svg", 1)})}}.dump();
  engine::Runtime::Options o = drawing(dir / "data");
  o.assetsDir = dir;
  engine::Runtime rt(o);
  rt.loadSceneDocument(
      {{"objects",
        json::array({{{"name", "Prepare"},
                      {"components", json::array({{{"type", "PreparePictures"},
                                                   {"scenes", json::array({"Next", "Later"})}}})}},
                     sprite("Own", "art/red.svg", 1)})}},
      "first");
  auto* textures = rt.system<engine::Renderer>()->textures();
  const auto kept = [&] {
    textures->finishBackground();
    return entries(dir / "data" / "art-cache").size();
  };
  rt.tick(1 / 60.f);
  EXPECT_EQ(kept(), 1u) << "the first frame's own picture only";
  rt.tick(1 / 60.f);
  EXPECT_EQ(kept(), 2u) << "then the first scene listed";
  rt.tick(1 / 60.f);
  EXPECT_EQ(kept(), 3u) << "then the next";
  rt.loadSceneNow("Next");
  rt.tick(1 / 60.f);
  EXPECT_EQ(centre(rt), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(textures->rasterised(), 3u) << "each picture rasterised once";
}

TEST(PictureCache, ANewSceneLetsGoOfTheLargePicturesOfTheLastOne) {
  engine::Runtime rt(drawing());
  // Drawn larger than an atlas page takes, so it has a texture of its own (small pictures
  // share atlas pages, which stay).
  rt.loadSceneDocument({{"objects", json::array({sprite("Red", "art/red.svg", 30)})}}, "one");
  rt.tick(1 / 60.f);
  auto* textures = rt.system<engine::Renderer>()->textures();
  ASSERT_TRUE(textures->holdsOnly({"art/red.svg"}));
  rt.loadSceneDocument({{"objects", json::array({sprite("Green", "art/green.svg", 2)})}}, "two");
  rt.tick(1 / 60.f);
  EXPECT_TRUE(textures->holdsOnly({"art/green.svg"}));
  EXPECT_EQ(centre(rt), (std::array<int, 3>{0, 255, 0}));
}

// Writes over an entry's header: a surface and a kept box of `w` x `h`.
void claimBox(const std::filesystem::path& f, std::int32_t w, std::int32_t h) {
  std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
  const std::int32_t sides[] = {w, h, 0, 0, w, h};  // surface size, then the box
  io.seekp(28);
  io.write(reinterpret_cast<const char*>(sides), sizeof sides);
}

TEST(RasterCache, KeepsRastersBetweenRunsAndRebuildsAStaleOrDamagedEntry) {
  const auto data = test_support::scratchDir("raster-cache");
  const auto dir = data / "art-cache";
  const json doc = {{"objects", json::array({sprite("Red", "art/red.svg", 2)})}};
  {
    engine::Runtime rt(drawing(data));
    rt.loadSceneDocument(doc, "one");
    rt.tick(1 / 60.f);
    EXPECT_EQ(centre(rt), (std::array<int, 3>{255, 0, 0}));
  }
  auto kept = entries(dir);
  ASSERT_EQ(kept.size(), 1u);
  const auto size = std::filesystem::file_size(kept[0]);

  struct Case {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"pixels written over",
       [](const std::filesystem::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(-8, std::ios::end);
         io.write("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
       }},
      {"cut short",
       [](const std::filesystem::path& f) {
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
       }},
      {"longer than it says",
       [](const std::filesystem::path& f) {
         std::ofstream(f, std::ios::app | std::ios::binary) << "trailing";
       }},
      {"not an entry at all",
       [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "garbage"; }},
      // A header that claims more than the file holds is not believed (a 16384 x 16384 box
      // would have been a gigabyte of memory before the read found the file short).
      {"a header that claims the largest box",
       [](const std::filesystem::path& f) { claimBox(f, 16384, 16384); }},
      {"a header that claims more than the file holds",
       [](const std::filesystem::path& f) { claimBox(f, 2048, 2048); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(kept[0]);
    engine::Runtime rt(drawing(data));
    rt.loadSceneDocument(doc, "again");
    rt.tick(1 / 60.f);
    EXPECT_EQ(centre(rt), (std::array<int, 3>{255, 0, 0})) << "the damage is never shown";
    EXPECT_EQ(std::filesystem::file_size(kept[0]), size) << "and the entry is written anew";
  }

  // An entry made from other bytes of the picture is not taken for this one.
  engine::RasterCache cache(dir);
  engine::RasterCache::Facts facts;
  EXPECT_EQ(cache.read(engine::RasterCache::keyOf("<svg other/>"), 12, 100, facts), nullptr);
}

TEST(RasterCache, AnEntryOfAnyBoxReadsBackAsItWasWritten) {
  // The kept box's rows are hashed one after another: a box whose rows are not whole 8-byte
  // words (an odd width) must hash as the block the reader checks.
  const auto dir = test_support::scratchDir("raster-boxes") / "art-cache";
  const engine::RasterCache cache(dir);
  struct Case {
    int w, h;
    engine::Vec2 trimMin, trimMax;
  };
  const Case cases[] = {
      {7, 5, {0, 0}, {1, 1}},                    // 28-byte rows
      {8, 3, {0, 0}, {1, 1}},                    // whole words
      {9, 9, {1 / 9.f, 2 / 9.f}, {6 / 9.f, 1}},  // a box of 5 x 7 inside
      {1, 1, {0, 0}, {1, 1}},
  };
  std::uint64_t key = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | Uint32(y * 64 + x);
    ASSERT_TRUE(cache.write(++key, 100, c.w, *s, {c.trimMin, c.trimMax, false}));
    engine::RasterCache::Facts facts;
    SDL_Surface* back = cache.read(key, 100, c.w, facts);
    ASSERT_NE(back, nullptr) << "the entry's pixels match its hash";
    const int x0 = int(std::lround(c.trimMin.x * float(c.w))),
              y0 = int(std::lround(c.trimMin.y * float(c.h)));
    const int x1 = int(std::lround(c.trimMax.x * float(c.w))),
              y1 = int(std::lround(c.trimMax.y * float(c.h)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        EXPECT_EQ(static_cast<const Uint32*>(back->pixels)[y * (back->pitch / 4) + x],
                  static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
  }
}

TEST(RasterCache, ASecondStartReadsRastersInsteadOfRasterising) {
  const auto data = test_support::scratchDir("raster-second");
  const json doc = {{"objects", json::array({sprite("Red", "art/red.svg", 2)})}};
  {
    engine::Runtime rt(drawing(data));
    rt.loadSceneDocument(doc, "one");
    rt.tick(1 / 60.f);
  }
  const auto kept = entries(data / "art-cache");
  ASSERT_EQ(kept.size(), 1u);
  const auto written = std::filesystem::last_write_time(kept[0]);
  // The same bytes of the same picture: the entry is read, not rasterised and written again.
  engine::Runtime rt(drawing(data));
  rt.loadSceneDocument(doc, "two");
  rt.tick(1 / 60.f);
  EXPECT_EQ(centre(rt), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(std::filesystem::last_write_time(kept[0]), written);
}

TEST(TextCache, ATextThatChangesEveryFrameKeepsABoundedNumberOfTextures) {
  engine::Runtime rt(drawing());
  engine::TextCache* texts = rt.system<engine::Renderer>()->texts();
  engine::TextCache::Style steady;
  steady.text = "Coins";
  const engine::TextCache::Texture* first = texts->get(steady);
  ASSERT_NE(first, nullptr);
  for (int frame = 0; frame < 400; ++frame) {
    const std::string count = std::to_string(1000 + frame);
    engine::TextCache::Style counting;
    counting.text = count;
    ASSERT_NE(texts->get(counting), nullptr);
    EXPECT_EQ(texts->get(steady), first) << "a text drawn every frame keeps its texture";
    texts->endFrame();
    ASSERT_LE(texts->textureCount(), engine::TextCache::kMaxKept) << "frame " << frame;
  }
  EXPECT_LE(texts->textureBytes(), engine::TextCache::kMaxKeptBytes);
}

TEST(TextCache, TheBytesCountedAreThoseOfTheTexturesKeptAfterAClear) {
  engine::Runtime rt(drawing());
  engine::TextCache* texts = rt.system<engine::Renderer>()->texts();
  engine::TextCache::Style style;
  style.text = "Level complete!";
  const engine::TextCache::Texture* t = texts->get(style);
  ASSERT_TRUE(t && t->texture);
  const std::size_t one = std::size_t(t->width) * std::size_t(t->height) * 4;
  EXPECT_EQ(texts->textureBytes(), one);
  // A device reset frees every text; the count must not go on holding them, or the bound
  // would evict texts early ever after.
  texts->clear();
  EXPECT_EQ(texts->textureBytes(), 0u);
  ASSERT_NE(texts->get(style), nullptr);
  texts->endFrame();
  EXPECT_EQ(texts->textureBytes(), one);
}

}  // namespace

TEST(DrawnSizes, SpritesAreDrawnAtTheirSizeTimesTheScalesAboveThem) {
  // A template placed twice: as it is, and with a transform of its own over its root's.
  const auto dir = test_support::scratchDir("drawn-sizes");
  std::filesystem::create_directories(dir / "prefabs");
  std::ofstream(dir / "prefabs" / "Coin.json")
      << json{{"object",
               {{"name", "T"},
                {"transform", {{"scale", 2}}},
                {"components",
                 json::array(
                     {{{"type", "SpriteRenderer"}, {"sprite", "art/t.svg"}, {"size", {1, 3}}}})}}}}
             .dump();
  engine::Runtime::Options o;
  o.assetsDir = dir;
  engine::Runtime rt(o);
  const json doc = {
      {"objects",
       json::array(
           {{{"name", "Parent"},
             {"transform", {{"scale", {3, -0.5, 1}}}},
             {"components", json::array({{{"type", "SpriteMask"}, {"sprite", "art/mask.svg"}}})},
             {"children",
              json::array({{{"name", "Child"},
                            {"transform", {{"scale", 0.5}}},
                            {"components",
                             json::array({{{"type", "SpriteRenderer"},
                                           {"sprite", "art/child.svg"},
                                           {"size", {2, 4}}},
                                          {{"type", "Image"}, {"sprite", "art/ui.svg"}}})}}})}},
            {{"prefab", "Coin"}},
            {{"prefab", "Coin"}, {"transform", {{"scale", 5}}}},
            {{"prefab", "NoSuchTemplate"}}})}};
  const auto drawn = engine::DrawnSizes::of(doc, rt.library());
  struct Want {
    const char* picture;
    engine::Vec2 size;
    float scale;
  };
  const Want want[] = {
      {"art/mask.svg", {0, 0}, 3},     // its own size, the larger of the scales
      {"art/child.svg", {2, 4}, 1.5},  // scales multiply down the hierarchy
      {"art/t.svg", {1, 3}, 2},        // the template root's scale
      {"art/t.svg", {1, 3}, 5},        // the instance's transform over it
  };
  ASSERT_EQ(drawn.size(), std::size(want)) << "UI images and unreadable templates are left out";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(want[i].picture);
    EXPECT_EQ(drawn[i].picture, want[i].picture);
    EXPECT_FLOAT_EQ(drawn[i].size.x, want[i].size.x);
    EXPECT_FLOAT_EQ(drawn[i].size.y, want[i].size.y);
    EXPECT_FLOAT_EQ(drawn[i].scale, want[i].scale);
  }
}
