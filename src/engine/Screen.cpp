// Screen, camera and canvas conversions.
#include "engine/Screen.h"

namespace engine {
namespace {
// Keeps the window's size and dpi and converts points between window, world and canvas. The
// conversions all start from view(), so they follow a resize at once. Nothing is clamped: a pixel
// in the bars beside the view maps outside the world or canvas range.
int gWidth = 1280;
int gHeight = 720;
float gDpi = 96.f;
}  // namespace

// Sizes below 1 become 1, which keeps the divisions in view() and its callers from dividing by
// zero.
void Screen::setWindowSize(int width, int height) {
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
}
int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::setDpi(float dpi) {
  gDpi = dpi > 0 ? dpi : 96.f;
}
float Screen::dpi() {
  return gDpi;
}

// The longer side gets the bars: 2000x900 gives a 1600x900 view at x 200, and 1600x1200 gives
// 1600x900 at y 150.
Screen::View Screen::view() {
  float w = float(gWidth), h = float(gHeight);
  if (w / h > kAspect) {
    float vw = h * kAspect;
    return {(w - vw) / 2, 0, vw, h};
  }
  float vh = w / kAspect;
  return {0, (h - vh) / 2, w, vh};
}

Vec2 Screen::screenToWorld(Vec2 p) {
  View v = view();
  float u = (p.x - v.x) / v.w, t = (p.y - v.y) / v.h;
  return {(u * 2 - 1) * kHalfWidth, (1 - t * 2) * kHalfHeight};
}

Vec2 Screen::worldToScreen(Vec2 w) {
  View v = view();
  float u = (w.x / kHalfWidth + 1) / 2, t = (1 - w.y / kHalfHeight) / 2;
  return {v.x + u * v.w, v.y + t * v.h};
}

Vec2 Screen::screenToCanvas(Vec2 p) {
  View v = view();
  return {(p.x - v.x) / v.w * kCanvasWidth, (1 - (p.y - v.y) / v.h) * kCanvasHeight};
}

Vec2 Screen::canvasToScreen(Vec2 c) {
  View v = view();
  return {v.x + c.x / kCanvasWidth * v.w, v.y + (1 - c.y / kCanvasHeight) * v.h};
}

float Screen::worldPerPixel() {
  return 2 * kHalfHeight / view().h;
}

}  // namespace engine
