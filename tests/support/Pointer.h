// A finger on a test runtime, through the real input path: press, move and release are queued
// for the next frame's input phase, as the window would deliver them. Points are world units
// unless the name says window pixels (origin top-left, y down). The gestures run their own
// frames: one after each press, each move and each release.
#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/Fixtures.h"

namespace test_support {

inline engine::Input& input(engine::Runtime& rt) {
  return *rt.system<engine::Input>();
}

// The window pixel of a world point.
inline engine::Vec2 pixelOf(engine::Vec2 world) {
  return engine::Screen::worldToScreen(world);
}

// Queued only; the caller runs the frames.
inline void pressPixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Down, pixel);
}
inline void movePixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Move, pixel);
}
inline void releasePixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Up, pixel);
}
inline void press(engine::Runtime& rt, engine::Vec2 world) {
  pressPixel(rt, pixelOf(world));
}
inline void moveTo(engine::Runtime& rt, engine::Vec2 world) {
  movePixel(rt, pixelOf(world));
}
inline void release(engine::Runtime& rt, engine::Vec2 world) {
  releasePixel(rt, pixelOf(world));
}

// A press, a move or a release, then one frame.
inline void fingerDown(engine::Runtime& rt, engine::Vec2 world) {
  press(rt, world);
  rt.tick(kFrame);
}
inline void fingerTo(engine::Runtime& rt, engine::Vec2 world) {
  moveTo(rt, world);
  rt.tick(kFrame);
}
inline void fingerUp(engine::Runtime& rt, engine::Vec2 world) {
  release(rt, world);
  rt.tick(kFrame);
}

// The held finger from `from` to `to` in `steps` even moves, a frame each (the last lands on
// `to`; `from` itself is not moved to again).
inline void slidePixel(engine::Runtime& rt, engine::Vec2 from, engine::Vec2 to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    movePixel(rt, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    rt.tick(kFrame);
  }
}
inline void slide(engine::Runtime& rt, engine::Vec2 from, engine::Vec2 to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    fingerTo(rt, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
}

// Down in one frame, up in the next.
inline void tapPixel(engine::Runtime& rt, engine::Vec2 pixel) {
  pressPixel(rt, pixel);
  rt.tick(kFrame);
  releasePixel(rt, pixel);
  rt.tick(kFrame);
}
inline void tap(engine::Runtime& rt, engine::Vec2 world) {
  tapPixel(rt, pixelOf(world));
}
// A tap on the centre of a UI item, where the canvas lays it out now.
inline void tap(engine::Runtime& rt, engine::GameObject& uiItem) {
  rt.system<engine::UiSystem>()->layout();
  tapPixel(rt, uiItem.getComponent<engine::UiRect>()->screenCenter());
}

// Down at `from` (a frame), `steps` moves to `to` (a frame each), up there (a frame).
inline void dragPixel(engine::Runtime& rt, engine::Vec2 from, engine::Vec2 to, int steps) {
  pressPixel(rt, from);
  rt.tick(kFrame);
  slidePixel(rt, from, to, steps);
  releasePixel(rt, to);
  rt.tick(kFrame);
}
inline void drag(engine::Runtime& rt, engine::Vec2 from, engine::Vec2 to, int steps) {
  dragPixel(rt, pixelOf(from), pixelOf(to), steps);
}

}  // namespace test_support
