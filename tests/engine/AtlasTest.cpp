// Atlas pages hold no more than their pictures: a batch goes on pages of the size it needs,
// only the part of a picture that shows anything is stored (and every way of drawing a
// picture keeps to that part), and a page none of a new scene's pictures lies on is freed.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"
#include "support/Pixels.h"

using engine::Vec2;
using nlohmann::json;

namespace {

using test_support::pixelAt;
using test_support::Rgb;

engine::Runtime::Options drawing() {
  return test_support::drawingOptions("assets_render");
}

struct Surface {
  explicit Surface(int w, int h)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
  SDL_Surface* s;
};

// The box a placement stores (page pixels), from the whole picture's box and the part kept.
SDL_Rect stored(const engine::TextureAtlas::Placement& p, const SDL_Surface* s,
                const SDL_Rect& keep) {
  int w = 0, h = 0;
  SDL_QueryTexture(p.page, nullptr, nullptr, &w, &h);
  const float left = p.uvMin.x * float(w), top = p.uvMin.y * float(h);
  EXPECT_NEAR((p.uvMax.x - p.uvMin.x) * float(w), float(s->w), 1e-2f);
  EXPECT_NEAR((p.uvMax.y - p.uvMin.y) * float(h), float(s->h), 1e-2f);
  return {int(std::lround(left)) + keep.x, int(std::lround(top)) + keep.y, keep.w, keep.h};
}

TEST(Atlas, ABatchGoesOnPagesOfTheSizeItNeedsAndOnlyThePartKeptIsStored) {
  engine::Runtime rt(drawing());
  SDL_Renderer* renderer = rt.system<engine::Renderer>()->sdlRenderer();
  ASSERT_NE(renderer, nullptr);
  struct Case {
    const char* name;
    int count, w, h;
    SDL_Rect keep;          // empty: the whole picture
    std::size_t mostBytes;  // of the pages made for the batch
  };
  const Case cases[] = {
      // One small picture: a narrow page of the least height, not a 16 MB square.
      {"one small picture", 1, 10, 10, {0, 0, 0, 0}, 64 * 128 * 4},
      // Forty 100 x 100 pictures (1.6 MB with borders) on pages at most twice that.
      {"forty pictures", 40, 100, 100, {0, 0, 0, 0}, 2 * 40 * 102 * 102 * 4},
      // Mostly transparent pictures: only their boxes are stored (12 x 22 with borders).
      {"pictures kept in part", 8, 400, 600, {300, 20, 10, 20}, 64 * 128 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TextureAtlas atlas(renderer);
    std::vector<Surface> surfaces;
    std::vector<engine::TextureAtlas::Picture> batch;
    for (int i = 0; i < c.count; ++i) {
      surfaces.emplace_back(c.w, c.h);
      batch.push_back({surfaces.back().s, c.keep});
    }
    const auto placed = atlas.placeAll(batch);
    ASSERT_EQ(placed.size(), batch.size());
    EXPECT_LE(atlas.pageBytes(), c.mostBytes);
    const SDL_Rect keep = c.keep.w > 0 ? c.keep : SDL_Rect{0, 0, c.w, c.h};
    EXPECT_EQ(atlas.usedBytes(),
              std::size_t(c.count) * std::size_t(keep.w + 2) * std::size_t(keep.h + 2) * 4);
    // Every stored part lies on its page, apart from every other (borders included).
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> boxes;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      ASSERT_TRUE(placed[i].has_value());
      SDL_Rect box = stored(*placed[i], batch[i].surface, keep);
      int w = 0, h = 0;
      SDL_QueryTexture(placed[i]->page, nullptr, nullptr, &w, &h);
      EXPECT_GE(box.x, 1);
      EXPECT_GE(box.y, 1);
      EXPECT_LE(box.x + box.w + 1, w);
      EXPECT_LE(box.y + box.h + 1, h);
      const SDL_Rect withBorder{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
      for (const auto& [page, other] : boxes)
        EXPECT_FALSE(page == placed[i]->page && SDL_HasIntersection(&withBorder, &other))
            << "picture " << i << " overlaps another";
      boxes.push_back({placed[i]->page, withBorder});
    }
  }
}

json sprite(const std::string& name, const std::string& art, Vec2 at, float size) {
  return {{"name", name},
          {"transform", {{"position", {at.x, at.y, 0}}}},
          {"components",
           json::array({{{"type", "SpriteRenderer"}, {"sprite", art}, {"size", {size, size}}}})}};
}

// A red square in the top-left corner of a transparent picture (art/corner.svg) shares a page
// with a green one; however the corner picture is drawn, its transparent part shows what lies
// under it, never a neighbour from the page.
TEST(Atlas, EveryWayOfDrawingAPartlyStoredPictureShowsOnlyItsOwnPixels) {
  const json blueWall = sprite("Wall", "art/blue.svg", {0, 0}, 40);
  json image = {{"name", "Pie"},
                {"components", json::array({{{"type", "UiRect"}, {"sizeDelta", {600, 600}}},
                                            {{"type", "Image"},
                                             {"sprite", "art/corner.svg"},
                                             {"fillMethod", "Radial360"},
                                             {"fillAmount", 0.999}}})}};
  json particle = {
      {"name", "Dot"},
      {"components", json::array({{{"type", "ParticleSystem"},
                                   {"startSpeed", 0},
                                   {"startLifetime", 60},
                                   {"startSize", 6},
                                   {"bursts", json::array({{{"time", 0}, {"count", 1}}})},
                                   {"sprite", "art/corner.svg"},
                                   {"sortingOrder", 100}}})}};
  struct Case {
    const char* name;
    json drawn;
    // The picture's box on screen: its red corner is its top-left fifth.
    std::function<SDL_FRect()> box;
  };
  const auto worldBox = [](Vec2 centre, float size) {
    return [=] {
      const Vec2 a = engine::Screen::worldToScreen(centre + Vec2{-size / 2, size / 2});
      const Vec2 b = engine::Screen::worldToScreen(centre + Vec2{size / 2, -size / 2});
      return SDL_FRect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
  };
  const Case cases[] = {
      {"a sprite", sprite("Corner", "art/corner.svg", {0, 0}, 6), worldBox({0, 0}, 6)},
      {"a radial fill",
       {{"name", "Canvas"},
        {"components", json::array({{{"type", "Canvas"}}})},
        {"children", json::array({image})}},
       [] {
         // Canvas y runs up.
         const Vec2 a = engine::Screen::canvasToScreen({660, 840});
         const Vec2 b = engine::Screen::canvasToScreen({1260, 240});
         return SDL_FRect{a.x, a.y, b.x - a.x, b.y - a.y};
       }},
      {"a particle", particle, worldBox({0, 0}, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    rt.loadSceneDocument(
        {{"objects",
          json::array({blueWall, sprite("Green", "art/green.svg", {-7, 3}, 1), c.drawn})}},
        "corner");
    rt.runFrames(2);
    auto* renderer = rt.system<engine::Renderer>();
    const auto* corner = renderer->textures()->find("art/corner.svg", 60, 60);
    const auto* green = renderer->textures()->find("art/green.svg", 60, 60);
    ASSERT_TRUE(corner && green && corner->shared && green->shared);
    ASSERT_EQ(corner->texture, green->texture) << "both on one page";
    const auto shot = renderer->capture();
    const SDL_FRect b = c.box();
    auto at = [&](float u, float v) { return pixelAt(shot, {b.x + u * b.w, b.y + v * b.h}); };
    EXPECT_EQ(at(0.2f, 0.2f), (Rgb{255, 0, 0})) << "the corner";
    for (Vec2 uv : {Vec2{0.7f, 0.2f}, Vec2{0.2f, 0.7f}, Vec2{0.8f, 0.8f}, Vec2{0.95f, 0.5f},
                    Vec2{0.5f, 0.95f}})
      EXPECT_EQ(at(uv.x, uv.y), (Rgb{0, 0, 255})) << "transparent at " << uv.x << ", " << uv.y;
  }
}

TEST(Atlas, ANewSceneFreesThePagesNoneOfItsPicturesLieOn) {
  struct Case {
    const char* name;
    std::vector<std::string> next;  // the second scene's pictures
    bool firstPageStays;
  };
  const Case cases[] = {
      {"nothing of the first scene", {"art/blue.svg"}, false},
      {"one picture of the first scene", {"art/blue.svg", "art/red.svg"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    rt.loadSceneDocument({{"objects", json::array({sprite("Red", "art/red.svg", {-3, 0}, 1),
                                                   sprite("Green", "art/green.svg", {3, 0}, 1)})}},
                         "one");
    rt.tick(1 / 60.f);
    auto* renderer = rt.system<engine::Renderer>();
    auto* textures = renderer->textures();
    ASSERT_EQ(textures->atlasPages(), 1u);
    SDL_Texture* firstPage = textures->find("art/red.svg", 30, 30)->texture;

    json objects = json::array();
    float x = -3;
    for (const std::string& art : c.next) {
      objects.push_back(sprite(art, art, {x, 0}, 1));
      x += 6;
    }
    rt.loadSceneDocument({{"objects", objects}}, "two");
    rt.tick(1 / 60.f);
    if (c.firstPageStays) {
      EXPECT_EQ(textures->find("art/red.svg", 30, 30)->texture, firstPage);
    } else {
      EXPECT_EQ(textures->atlasPages(), 1u) << "the first page went; the new picture has its own";
      EXPECT_TRUE(textures->holdsOnly({c.next.begin(), c.next.end()}));
    }
    const auto shot = renderer->capture();
    EXPECT_EQ(pixelAt(shot, engine::Screen::worldToScreen({-3, 0})), (Rgb{0, 0, 255}));
    if (c.firstPageStays) {
      EXPECT_EQ(pixelAt(shot, engine::Screen::worldToScreen({3, 0})), (Rgb{255, 0, 0}));
    }
  }
}

}  // namespace
