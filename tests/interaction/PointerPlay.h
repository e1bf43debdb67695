// Plays a finger on a test runtime in world units: press, move and release are queued for
// the next frame's input phase, as the window would deliver them.
#pragma once

#include <filesystem>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "support/Fixtures.h"

namespace pointer_play {

using test_support::fixture;
using test_support::gameOptions;
using test_support::kFrame;

inline engine::Input& input(engine::Runtime& rt) {
  return *rt.system<engine::Input>();
}

inline engine::Vec2 pixelOf(engine::Vec2 world) {
  return engine::Screen::worldToScreen(world);
}

inline void press(engine::Runtime& rt, engine::Vec2 world) {
  input(rt).pushPointer(engine::PointerAction::Down, pixelOf(world));
}
inline void moveTo(engine::Runtime& rt, engine::Vec2 world) {
  input(rt).pushPointer(engine::PointerAction::Move, pixelOf(world));
}
inline void release(engine::Runtime& rt, engine::Vec2 world) {
  input(rt).pushPointer(engine::PointerAction::Up, pixelOf(world));
}
// The same in window pixels (origin top-left, y down).
inline void pressPixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Down, pixel);
}
inline void movePixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Move, pixel);
}
inline void releasePixel(engine::Runtime& rt, engine::Vec2 pixel) {
  input(rt).pushPointer(engine::PointerAction::Up, pixel);
}

}  // namespace pointer_play
