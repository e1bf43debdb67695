// Atlas pages: a picture lands on its page at the box its placement names, inside a border
// that is transparent whatever the page held there before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

  // The whole page opaque magenta first, so that a border left as it was would show.
  SDL_Surface* first = filled(4, 4, 0xFF0000FF);
  const auto firstPlaced = atlas.placeAll({{first, {}}});
  ASSERT_TRUE(firstPlaced[0]);
  SDL_Texture* page = firstPlaced[0]->page;
  int pageW = 0, pageH = 0;
  ASSERT_EQ(SDL_QueryTexture(page, nullptr, nullptr, &pageW, &pageH), 0);
  std::vector<Uint32> magenta(std::size_t(pageW) * std::size_t(pageH), 0xFFFF00FF);
  ASSERT_EQ(SDL_UpdateTexture(page, nullptr, magenta.data(), pageW * 4), 0);

  // A picture of which only a 10 x 6 box is kept, in the middle of a larger surface.
  SDL_Surface* green = filled(16, 10, 0xFF00FF00);
  const auto placed = atlas.placeAll({{green, SDL_Rect{3, 2, 10, 6}}});
  ASSERT_TRUE(placed[0]);
  const engine::TextureAtlas::Placement& q = *placed[0];
  EXPECT_EQ(q.page, page) << "a picture that fits the page there is goes on it";
  EXPECT_EQ(atlas.pageCount(), 1u);
  // The placement names the whole picture's box (it may reach past the page's edge); the part
  // kept starts 3, 2 inside it.
  auto at = [](float uv, int size) { return int(std::lround(uv * float(size))); };
  EXPECT_EQ(at(q.uvMax.x, pageW) - at(q.uvMin.x, pageW), 16);
  EXPECT_EQ(at(q.uvMax.y, pageH) - at(q.uvMin.y, pageH), 10);
  const int x = at(q.uvMin.x, pageW) + 3, y = at(q.uvMin.y, pageH) + 2;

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

}  // namespace
