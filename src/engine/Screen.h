// The screen: window size, the 16:9 letterboxed view inside it, the orthographic camera
// (half-height 5 world units, centred on the origin) and the UI canvas (1920x1080 reference).
// Input, rendering and tools all convert through here so they agree to the pixel.
#pragma once

#include "engine/Math.h"

namespace engine {

class Screen {
 public:
  static constexpr float kAspect = 16.f / 9.f;
  static constexpr float kHalfHeight = 5.f;  // world units
  static constexpr float kHalfWidth = kHalfHeight * kAspect;
  static constexpr float kCanvasWidth = 1920.f;  // UI reference pixels
  static constexpr float kCanvasHeight = 1080.f;

  // Window size in pixels (the headless program uses 1280x720).
  static void setWindowSize(int width, int height);
  static int width();
  static int height();
  // Pixels per inch reported by the device (96 on a desktop without a better answer).
  static void setDpi(float dpi);
  static float dpi();

  // The letterboxed 16:9 view in window pixels (origin top-left).
  struct View {
    float x, y, w, h;
  };
  static View view();

  // Window pixels (origin top-left, y down) <-> world (y up).
  static Vec2 screenToWorld(Vec2 pixel);
  static Vec2 worldToScreen(Vec2 world);
  // Window pixels <-> canvas reference pixels (origin bottom-left, y up, 1920x1080).
  static Vec2 screenToCanvas(Vec2 pixel);
  static Vec2 canvasToScreen(Vec2 canvas);
  // World units per window pixel.
  static float worldPerPixel();
};

}  // namespace engine
