// Atlas pages: a picture lands on its page at the box its placement names, inside a border
// that is transparent whatever the page held there before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"
#include "support/Fixtures.h"

namespace {

SDL_Surface* filled(int w, int h, Uint32 abgr) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, abgr);
  return s;
}

TEST(TextureAtlas, APictureSitsInsideATransparentBorderWhateverThePageHeld) {
  engine::Runtime rt(test_support::drawingOptions("assets_render"));
  SDL_Renderer* r = rt.system<engine::Renderer>()->sdlRenderer();
  ASSERT_NE(r, nullptr);
  engine::TextureAtlas atlas(r);
  atlas.reserve(1);
  EXPECT_EQ(atlas.pageCount(), 1u);
  atlas.reserve(100 * 100);
  EXPECT_EQ(atlas.pageCount(), 1u) << "pictures that fit the page there is need no other";

  // The whole page opaque magenta first, so that a border left as it was would show.
  SDL_Surface* first = filled(4, 4, 0xFF0000FF);
  engine::TextureAtlas::Placement p;
  ASSERT_TRUE(atlas.place(first, p));
  const int size = engine::TextureAtlas::kPageSize;
  std::vector<Uint32> magenta(std::size_t(size) * std::size_t(size), 0xFFFF00FF);
  ASSERT_EQ(SDL_UpdateTexture(p.page, nullptr, magenta.data(), size * 4), 0);

  SDL_Surface* green = filled(10, 6, 0xFF00FF00);
  engine::TextureAtlas::Placement q;
  ASSERT_TRUE(atlas.place(green, q));
  EXPECT_EQ(atlas.pageCount(), 1u);
  const int x = int(q.uvMin.x * float(size) + 0.5f), y = int(q.uvMin.y * float(size) + 0.5f);
  EXPECT_EQ(int(q.uvMax.x * float(size) + 0.5f) - x, 10);
  EXPECT_EQ(int(q.uvMax.y * float(size) + 0.5f) - y, 6);

  // The picture and one pixel around it, copied 1:1 over black.
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect from{x - 1, y - 1, 12, 8}, to{0, 0, 12, 8};
  SDL_SetTextureScaleMode(q.page, SDL_ScaleModeNearest);
  SDL_RenderCopy(r, q.page, &from, &to);
  std::array<Uint8, 12 * 8 * 4> px{};
  ASSERT_EQ(SDL_RenderReadPixels(r, &to, SDL_PIXELFORMAT_RGBA32, px.data(), 12 * 4), 0);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 12; ++col) {
      SCOPED_TRACE(testing::Message() << "pixel " << col << "," << row);
      const Uint8* c = &px[std::size_t(row * 12 + col) * 4];
      const bool inside = row >= 1 && row <= 6 && col >= 1 && col <= 10;
      EXPECT_EQ(c[0], 0);
      EXPECT_EQ(c[1], inside ? 255 : 0) << (inside ? "the picture" : "its border");
      EXPECT_EQ(c[2], 0);
    }
  SDL_FreeSurface(first);
  SDL_FreeSurface(green);
}

TEST(TextureAtlas, APageIsMadeAheadOnlyWhenThePicturesCannotFitThePagesThereAre) {
  engine::Runtime rt(test_support::drawingOptions("assets_render"));
  engine::TextureAtlas atlas(rt.system<engine::Renderer>()->sdlRenderer());
  const std::size_t page =
      std::size_t(engine::TextureAtlas::kPageSize) * std::size_t(engine::TextureAtlas::kPageSize);
  EXPECT_EQ(engine::TextureAtlas::footprint(1025, 10), 0u) << "too large: a texture of its own";
  EXPECT_EQ(engine::TextureAtlas::footprint(10, 20), 12u * 22u);
  // Four 1022-square pictures fill a page to the last pixel.
  SDL_Surface* quarter = filled(1022, 1022, 0xFF00FF00);
  engine::TextureAtlas::Placement p;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(atlas.place(quarter, p));
  EXPECT_EQ(atlas.pageCount(), 1u);
  atlas.reserve(page / 4);
  EXPECT_EQ(atlas.pageCount(), 1u) << "a quarter of a page is left: the fourth fits";
  ASSERT_TRUE(atlas.place(quarter, p));
  EXPECT_EQ(atlas.pageCount(), 1u);
  atlas.reserve(100);
  EXPECT_EQ(atlas.pageCount(), 2u) << "the page is full";
  ASSERT_TRUE(atlas.place(quarter, p));
  EXPECT_EQ(atlas.pageCount(), 2u) << "the picture went on the page made ahead";
  // Three quarters left on the second page; nine more quarters need two pages more.
  atlas.reserve(9 * page / 4);
  EXPECT_EQ(atlas.pageCount(), 4u);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(atlas.place(quarter, p));
  EXPECT_EQ(atlas.pageCount(), 4u) << "every page made ahead was needed";
  SDL_FreeSurface(quarter);
}

}  // namespace
