// Toast box and text placement.
#include "engine/render/ToastView.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/render/Draw.h"
#include "engine/render/TextCache.h"

namespace engine {

// Draws one toast centred near the bottom of the view, scaled by the view's height; the text is
// laid out first because its texture's size sets the box.
void ToastView::draw(SDL_Renderer* renderer, TextCache& texts, const ToastQueue::Shown& toast) {
  const float alpha = toast.opacity();
  if (alpha <= 0 || toast.text.empty()) return;
  const Screen::View v = Screen::view();
  const float scale = v.h / Screen::kCanvasHeight;
  TextCache::Style style;
  style.text = toast.text;
  style.pixelSize = std::max(1, int(std::lround(kFontSize * scale)));
  style.wrapWidth = int(std::lround(kMaxTextWidth * scale));
  style.align = TextCache::LineAlign::Center;
  const TextCache::Texture* tex = texts.get(style);
  if (!tex) return;
  const float w = float(tex->width), h = float(tex->height);
  const float padX = kPaddingX * scale, padY = kPaddingY * scale;
  // The bottom edge stays kBottom canvas units above the view's, so taller text grows the box
  // upwards.
  SDL_FRect box{v.x + v.w / 2 - w / 2 - padX, v.y + v.h - kBottom * scale - h - 2 * padY,
                w + 2 * padX, h + 2 * padY};
  Draw::roundedBox(renderer, box, kRadius * scale,
                   {0x5D, 0x40, 0x37, Uint8(std::lround(230 * alpha))});
  // The text bypasses Draw, so the box must go out first or it could cover the text.
  Draw::flush(renderer);
  SDL_FRect at{box.x + padX, box.y + padY, w, h};
  SDL_SetTextureAlphaMod(tex->texture, Uint8(std::lround(255 * alpha)));
  SDL_RenderCopyF(renderer, tex->texture, nullptr, &at);
  // Alpha mod persists on the cached texture; a later draw would otherwise inherit this fade.
  SDL_SetTextureAlphaMod(tex->texture, 255);
}

}  // namespace engine
