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
#include "support/Fixtures.h"

namespace testing_support {

using test_support::fixtureOptions;
using test_support::fixtures;

inline engine::Runtime::Options coreOptions() {
  return fixtureOptions("assets_core");
}

// The window pixel of a world point, for pointer events.
inline engine::Vec2 pixel(engine::Vec2 world) {
  return engine::Screen::worldToScreen(world);
}

// One line per lifecycle call, "Name.Callback", in the order they came.
std::vector<std::string>& journal();

}  // namespace testing_support
