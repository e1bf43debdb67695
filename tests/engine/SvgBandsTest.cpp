// Large SVGs rasterised in bands: the bands laid together are the picture rasterised whole
// (up to the rasteriser's own rounding at shape edges), pictures a band would change are not
// split, and a frame that rasterises a screen-sized picture in bands shows every band of it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgBands.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"

using engine::SvgBands;
using nlohmann::json;

namespace {

// Compares pictures rasterised in bands with the same pictures rasterised in one go, first surface
// against surface and then through a whole runtime frame. SvgBands::split turns one SVG text into
// several documents, each covering a range of rows. Each is rasterised here at the full width and
// put into a shared surface by SvgBands::place. An empty result from split means that the picture
// is not to be divided, which the second test checks for pictures where division would alter the
// result or gain nothing.
SDL_Surface* rasterise(const std::string& svg, int width) {
  // The stream reads straight from the string's memory without copying it, so svg has to outlive
  // the load.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  // Height 0 lets the loader derive it from the picture's proportions. The load leaves the stream
  // open, hence the close on the next line.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  // One fixed format lets premultiplied() read four bytes per pixel, with alpha last on a
  // little-endian machine. The caller owns the surface returned, which is null when the load
  // fails.
  if (s && s->format->format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  return s;
}

// A picture with what could go wrong across a band's edge: shapes and strokes that cross
// several bands, a gradient in the picture's own units, a curve, and a thin line.
std::string picture(const std::string& root, float w, float h) {
  const std::string W = std::to_string(w), H = std::to_string(h);
  // The XML declaration and the comment stand before the root tag, so split has to find the svg
  // element further in, not at the first character.
  return "<?xml version=\"1.0\"?>\n<!-- a test picture -->\n" + root +
         "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='" + H +
         "' gradientUnits='userSpaceOnUse'><stop offset='0' stop-color='#FF0000'/>"
         "<stop offset='1' stop-color='#0000FF'/></linearGradient></defs>"
         "<rect x='0' y='0' width='" +
         W + "' height='" + H +
         "' fill='url(#g)'/>"
         "<circle cx='" +
         std::to_string(w / 2) + "' cy='" + std::to_string(h / 2) + "' r='" +
         std::to_string(h / 3) +
         "' fill='#FFFFFF' stroke='#00AA00' stroke-width='9'/>"
         "<path d='M 10 10 C " +
         std::to_string(w) + " 0 0 " + H + " " + std::to_string(w - 10) + " " +
         std::to_string(h - 10) +
         "' fill='none' stroke='#222222' stroke-width='3'/>"
         "<line x1='0' y1='" +
         std::to_string(h * 0.37f) + "' x2='" + W + "' y2='" + std::to_string(h * 0.37f) +
         "' stroke='#FFFF00' stroke-width='1'/></svg>";
}

// Premultiplied channels: a colour under no coverage says nothing.
std::array<int, 4> premultiplied(const SDL_Surface& s, int x, int y) {
  // Rows are pitch bytes apart, which may be more than width times 4.
  const Uint8* p = static_cast<const Uint8*>(s.pixels) + std::size_t(y) * s.pitch + x * 4;
  // With alpha 0 each channel becomes 0, whatever colour is stored there. A channel of 200 at
  // alpha 128 becomes 200 * 128 / 255 = 100.
  return {p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255, p[3]};
}

TEST(SvgBands, BandsLaidTogetherAreThePictureRasterisedWhole) {
  struct Case {
    const char* name;
    std::string svg;
    int width;
  };
  // The first case gives a height that is not whole: 1358 * 1080 / 1920 = 763.875, so the rounding
  // of the height is tested too. In the third, the view runs from -40 to 760 across and from 25 to
  // 625 down, while the drawing starts at 0, 0 and is 800 by 600, which leaves empty strips at the
  // left and the bottom.
  const Case cases[] = {
      {"a background at 720 lines",
       picture("<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080' "
               "viewBox='0 0 1920 1080'>",
               1920, 1080),
       1358},
      {"no viewBox, attributes on several lines",
       picture("<svg\n  xmlns=\"http://www.w3.org/2000/svg\"\n  width=\"1200px\"\n  "
               "height=\"900\">",
               1200, 900),
       1200},
      {"a viewBox with its own origin and scale",
       picture("<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1200' "
               "viewBox='-40 25 800 600' preserveAspectRatio='xMidYMid meet'>",
               800, 600),
       1100},
      {"only a viewBox", picture("<svg viewBox='0 0 1000 1000'>", 1000, 1000), 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the number of cores to share the work among; 8 is given outright so
    // that the result doesn't depend on the machine running the test.
    const auto bands = SvgBands::split(c.svg, c.width, 8);
    ASSERT_GE(bands.size(), 2u);
    SDL_Surface* whole = rasterise(c.svg, c.width);
    ASSERT_NE(whole, nullptr);
    // The size is worked out from the text alone, and must agree with the rasteriser to the pixel,
    // or the surface for the bands would be a row short or long.
    const SDL_Point size = SvgBands::wholeSize(c.svg, c.width);
    ASSERT_EQ(size.x, whole->w);
    ASSERT_EQ(size.y, whole->h);
    SDL_Surface* laid =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ABGR8888);
    // Holds the bottom of the band before. Top is included and bottom is not, so each band must
    // start exactly where the last one ended; with the check after the loop this rules out gaps,
    // overlaps and missing rows.
    int row = 0;
    for (const auto& band : bands) {
      EXPECT_EQ(band.top, row) << "bands follow one another";
      row = band.bottom;
      // A band's document is a complete SVG of its own and is rasterised at the full width, since
      // the picture is divided by rows alone.
      SDL_Surface* part = rasterise(band.document, c.width);
      ASSERT_NE(part, nullptr) << band.document.substr(0, 200);
      EXPECT_TRUE(SvgBands::place(band, *part, *laid));
      SDL_FreeSurface(part);
    }
    EXPECT_EQ(row, size.y) << "and cover every row";
    // Edges may differ by the rasteriser's rounding (a band starts its edges afresh); a band
    // out of place, scaled or cut short differs by far more, over whole rows.
    int worst = 0;
    long differing = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const auto a = premultiplied(*whole, x, y), b = premultiplied(*laid, x, y);
        int d = 0;
        // A pixel's difference is that of its worst channel, alpha included.
        for (int k = 0; k < 4; ++k)
          d = std::max(d, std::abs(a[std::size_t(k)] - b[std::size_t(k)]));
        worst = std::max(worst, d);
        if (d > 4) ++differing;
      }
    EXPECT_LE(worst, 48);
    // Two limits work together: no pixel may be off by more than 48 of 255, and fewer than one in
    // 200 may be off by more than 4. At 1200 by 900 that is under 5400 pixels, about four and a
    // half rows, so a misplaced band can't hide among edge rounding.
    EXPECT_LT(differing, long(size.x) * size.y / 200);
    SDL_FreeSurface(laid);
    SDL_FreeSurface(whole);
  }
}

TEST(SvgBands, PicturesABandWouldChangeOrTooSmallAreNotSplit) {
  const std::string body = "<rect width='100' height='100' fill='#FF0000'/></svg>";
  // A percentage is measured against the document's own size, which is different in a band. A
  // square viewBox in a wide picture is fitted and centred, and a band of another shape would fit
  // it differently. In the broken tag the quote after 1080 is missing, so the value runs on past
  // the end of the tag.
  const struct {
    const char* name;
    std::string svg;
    int width;
  } cases[] = {
      {"a length in percent",
       "<svg width='1920' height='1080'><rect width='100%' height='50%' fill='#FF0000'/></svg>",
       1920},
      {"a viewBox of another shape",
       "<svg width='1920' height='1080' viewBox='0 0 1000 1000'>" + body, 1920},
      {"a size in other units", "<svg width='200mm' height='100mm'>" + body, 1920},
      {"no size at all", "<svg xmlns='http://www.w3.org/2000/svg'>" + body, 1920},
      {"only a width", "<svg width='1920' viewBox='0 0 1920 1080'>" + body, 1920},
      {"a broken start tag", "<svg width='1920' height='1080>" + body, 1920},
      {"not an SVG", "this is not a picture", 1920},
      {"too small for two bands", "<svg width='600' height='600'>" + body, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SvgBands::split(c.svg, c.width, 8).empty());
  }
  EXPECT_TRUE(SvgBands::split("<svg width='1920' height='1080'>" + body, 1920, 1).empty())
      << "one core: nothing to share";
}

TEST(SvgBands, AFrameShowsEveryBandOfAScreenSizedPicture) {
  // Four stripes from top to bottom, drawn over the whole 1280x720 screen: rasterised in
  // bands on the first frame, each stripe must be where it belongs.
  const auto dir = test_support::scratchDir("svg-bands");
  std::filesystem::create_directories(dir / "art");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the runtime looks for it.
  std::ofstream(dir / "art" / "stripes.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080' "
         "viewBox='0 0 1920 1080'><rect y='0' width='1920' height='270' fill='#FF0000'/>"
         "<rect y='270' width='1920' height='270' fill='#00FF00'/>"
         "<rect y='540' width='1920' height='270' fill='#0000FF'/>"
         "<rect y='810' width='1920' height='270' fill='#FFFFFF'/></svg>";
  engine::Runtime::Options o;
  o.assetsDir = dir;
  o.render = true;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  engine::Runtime rt(o);
  // Twice the half extents makes the sprite exactly as large as the view, so picture rows map to
  // screen rows at 720 / 1080.
  rt.loadSceneDocument(
      {{"objects",
        json::array({{{"name", "Stripes"},
                      {"components", json::array({{{"type", "SpriteRenderer"},
                                                   {"sprite", "art/stripes.svg"},
                                                   {"size",
                                                    {2 * engine::Screen::kHalfWidth,
                                                     2 * engine::Screen::kHalfHeight}}}})}}})}},
      "stripes");
  // A single tick: the bands have to be finished and joined within the frame that first draws the
  // picture.
  rt.tick(1 / 60.f);
  auto shot = rt.system<engine::Renderer>()->capture();
  ASSERT_EQ(shot.height, 720);
  auto at = [&](int y) {
    // Three bytes per pixel, taken from column 640, the middle of the screen.
    const std::size_t i = (std::size_t(y) * std::size_t(shot.width) + 640) * 3;
    return std::array<int, 3>{shot.rgb.at(i), shot.rgb.at(i + 1), shot.rgb.at(i + 2)};
  };
  // Each stripe is 270 * 720 / 1080 = 180 rows high on screen, so the colours change at rows 180,
  // 360 and 540. The samples lie five rows to either side of these, clear of smoothing at the
  // edges.
  EXPECT_EQ(at(5), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(175), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(185), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(at(355), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(at(365), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(at(535), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(at(545), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(at(714), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(rt.system<engine::Renderer>()->textures()->rasterised(), 1u)
      << "one picture, rasterised once (in bands)";
}

}  // namespace
