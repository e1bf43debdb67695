// Draws the shown toast over everything: white text in a rounded brown box near the bottom
// of the view, fading in and out with the toast.
#pragma once

#include <SDL.h>

#include "engine/ui/ToastQueue.h"

namespace engine {

class TextCache;

class ToastView {
 public:
  static constexpr float kFontSize = 44;        // canvas pixels
  static constexpr float kBottom = 120;         // canvas pixels from the view's bottom edge
  static constexpr float kMaxTextWidth = 1300;  // canvas pixels before lines wrap
  static constexpr float kPaddingX = 40, kPaddingY = 22, kRadius = 36;

  // Draws `toast` at its current opacity.
  static void draw(SDL_Renderer* renderer, TextCache& texts, const ToastQueue::Shown& toast);
};

}  // namespace engine
