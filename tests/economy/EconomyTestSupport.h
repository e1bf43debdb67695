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

namespace economy_test {

inline engine::Runtime::Options gameOptions() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  return o;
}

inline void loadFixture(engine::Runtime& rt, const std::string& name) {
  auto file = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / (name + ".json");
  rt.loadSceneDocument(engine::SceneLoader::readFile(file.string()), name, file.string());
}

// Plays `s` seconds at the fixed 60 frames a second.
inline void play(engine::Runtime& rt, float s) {
  rt.runFrames(static_cast<int>(std::lround(s * 60.f)));
}

inline engine::GameObject& object(engine::Runtime& rt, const std::string& path) {
  engine::GameObject* o = rt.findByPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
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
