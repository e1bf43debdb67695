// Shared helpers of the coin and level-complete tests: a runtime on the game's own assets,
// fixture scenes, seconds of play and taps in world units.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "support/Fixtures.h"

namespace economy_test {

using test_support::gameOptions;
using test_support::object;
using test_support::play;

inline void loadFixture(engine::Runtime& rt, const std::string& name) {
  auto file = test_support::fixture(name + ".json");
  rt.loadSceneDocument(engine::SceneLoader::readFile(file.string()), name, file.string());
}

// A finger pressed and lifted at a world point, one frame each.
inline void tap(engine::Runtime& rt, engine::Vec2 world) {
  auto& input = *rt.system<engine::Input>();
  engine::Vec2 pixel = engine::Screen::worldToScreen(world);
  input.pushPointer(engine::PointerAction::Down, pixel);
  rt.tick(1 / 60.f);
  input.pushPointer(engine::PointerAction::Up, pixel);
  rt.tick(1 / 60.f);
}

}  // namespace economy_test
