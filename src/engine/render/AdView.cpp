// Banner and test ad drawing in canvas pixels scaled to the view.
#include "engine/render/AdView.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Screen.h"
#include "engine/render/Draw.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

constexpr SDL_Color kOutline{0x5D, 0x40, 0x37, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Built afresh in each draw call, so a changed view is picked up on the next frame. The scale
// comes from the height alone and serves both axes: in a view half as tall as the canvas, a box at
// x 360 and 1200 wide starts 180 pixels right of v.x and is 600 wide.
struct Canvas {
  Screen::View v = Screen::view();
  // Reads v, so it has to stay declared after it.
  float scale = v.h / Screen::kCanvasHeight;
  SDL_FRect box(const TestAd::Box& b) const {
    return {v.x + b.x * scale, v.y + b.y * scale, b.w * scale, b.h * scale};
  }
};

// Text centred on (cx, cy), canvas pixels.
void text(SDL_Renderer* r, TextCache& texts, const Canvas& c, const std::string& s, float size,
          float cx, float cy, SDL_Color fill = kWhite, int outline = 0) {
  TextCache::Style style;
  style.text = s;
  // Glyphs are requested at their final screen size; the floor of 1 keeps a tiny view from
  // rounding the size down to 0.
  style.pixelSize = std::max(1, int(std::lround(size * c.scale)));
  style.fill = fill;
  style.outline = kOutline;
  style.outlinePixels = int(std::lround(outline * c.scale));
  const TextCache::Texture* tex = texts.get(style);
  if (!tex) return;
  // Only the centre is scaled: the texture is already in screen pixels, so scaling its width and
  // height would shrink or enlarge it twice.
  SDL_FRect at{c.v.x + cx * c.scale - tex->width / 2.f, c.v.y + cy * c.scale - tex->height / 2.f,
               float(tex->width), float(tex->height)};
  SDL_RenderCopyF(r, tex->texture, nullptr, &at);
}

// `works` only picks the colours; whether a press counts is decided elsewhere.
void button(SDL_Renderer* r, TextCache& texts, const Canvas& c, const TestAd::Box& b,
            const std::string& label, bool works, float size) {
  SDL_FRect box = c.box(b);
  // A radius of half the shorter side gives a pill, or a circle when the box is square.
  Draw::roundedBox(r, box, std::min(box.w, box.h) / 2, kOutline);
  const float inset = 6 * c.scale;
  SDL_FRect inner{box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset};
  Draw::roundedBox(r, inner, std::min(inner.w, inner.h) / 2,
                   works ? SDL_Color{0xFF, 0x40, 0x81, 255} : SDL_Color{0x9E, 0x9E, 0x9E, 255});
  // Boxes are flushed before the label is copied straight to the renderer, so that the label ends
  // up on top.
  Draw::flush(r);
  text(r, texts, c, label, size, b.x + b.w / 2, b.y + b.h / 2,
       works ? kWhite : SDL_Color{0xEE, 0xEE, 0xEE, 255});
}

}  // namespace

void AdView::drawBanners(SDL_Renderer* r, TextCache& texts, const StandInAds& ads) {
  const Canvas c;
  for (const auto& b : ads.banners()) {
    if (!drawn(*b)) continue;
    const TestAd::Box area = StandInAds::bannerBox(*b);
    Draw::roundedBox(r, c.box(area), 0, SDL_Color{0x26, 0xC6, 0xDA, 255});
    // Taking 6 off each side (12 off each dimension) leaves the coloured area showing as a frame.
    const TestAd::Box inner{area.x + 6, area.y + 6, area.w - 12, area.h - 12};
    Draw::roundedBox(r, c.box(inner), 12 * c.scale, SDL_Color{0xFF, 0xFF, 0xFF, 255});
    Draw::flush(r);
    const char* size = b->size == platform::AdSize::SmartBanner ? "smart" : "standard";
    text(r, texts, c, fmt::format("Test ad \xC2\xB7 {} {} banner", b->network, size), 40,
         area.x + area.w / 2, area.y + area.h / 2, kOutline);
  }
}

void AdView::drawTestAd(SDL_Renderer* r, TextCache& texts, const TestAd& ad) {
  const Canvas c;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  Draw::roundedBox(r, c.box({0, 0, Screen::kCanvasWidth, Screen::kCanvasHeight}), 0,
                   SDL_Color{0x26, 0x1A, 0x2E, 255});
  // The card in the middle, in the game's palette, so a child sees a friendly picture.
  const TestAd::Box card{360, 170, 1200, 740};
  // The card spans x 360 to 1560, so its middle is 960, the x on which every line of text below is
  // centred.
  Draw::roundedBox(r, c.box(card), 60 * c.scale, SDL_Color{0xB3, 0x88, 0xFF, 255});
  const TestAd::Box inner{card.x + 12, card.y + 12, card.w - 24, card.h - 24};
  Draw::roundedBox(r, c.box(inner), 50 * c.scale, SDL_Color{0xFC, 0xE4, 0xEC, 255});
  Draw::flush(r);
  text(r, texts, c, "Test ad", 150, 960, 330, kWhite, 8);
  text(r, texts, c, ad.network, 96, 960, 500, kOutline);
  text(r, texts, c, ad.kind, 64, 960, 610, kOutline);
  std::string count;
  // Order matters: an unwatched rewarded ad shows the reward count-down even if it can already be
  // closed, and a watched one that cannot be closed yet still shows "Close in".
  if (ad.rewarded && !ad.watched)
    count = fmt::format("Reward in {}", ad.secondsLeft());
  else if (!ad.closable())
    count = fmt::format("Close in {}", ad.secondsLeft());
  else
    count = ad.rewarded ? "Reward earned" : "You can close the ad";
  text(r, texts, c, count, 72, 960, 740, SDL_Color{0xFF, 0x40, 0x81, 255}, 4);
  // At y 1000 this sits below the card, which ends at 910, hence white on the dark backdrop.
  text(r, texts, c, ad.marks, 44, 960, 1000, SDL_Color{0xFF, 0xFF, 0xFF, 255});
  button(r, texts, c, TestAd::kCloseButton, "X", ad.closable(), 72);
  if (ad.offersSkip()) button(r, texts, c, TestAd::kSkipButton, "Skip", true, 60);
}

}  // namespace engine
