// Helpers shared by the runtime's tests: a runtime on a fixture assets folder, and a
// behaviour that records its lifecycle calls.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"

namespace testing_support {

inline std::filesystem::path fixtures() {
  return std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures";
}

inline engine::Runtime::Options coreOptions() {
  engine::Runtime::Options o;
  o.assetsDir = fixtures() / "assets_core";
  return o;
}

// A runtime on the fixtures folder itself (scenes loaded from documents in the tests).
inline engine::Runtime::Options fixtureOptions() {
  engine::Runtime::Options o;
  o.assetsDir = fixtures();
  return o;
}

// The window pixel of a world point, for pointer events.
inline engine::Vec2 pixel(engine::Vec2 world) {
  return engine::Screen::worldToScreen(world);
}

// One line per lifecycle call, "Name.Callback", in the order they came.
std::vector<std::string>& journal();

}  // namespace testing_support
