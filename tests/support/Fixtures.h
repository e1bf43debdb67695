// Helpers every test folder shares: runtimes on the game's assets or a fixture folder, the
// fixture files and scenes, seconds of play at 60 frames a second, object lookup by path that fails
// loudly, and scratch folders of a test's own.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"

namespace test_support {

constexpr float kFrame = 1 / 60.f;

// tests/fixtures, or a file or folder in it.
inline std::filesystem::path fixtures() {
  return std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures";
}
inline std::filesystem::path fixture(const std::string& name) {
  return fixtures() / name;
}

// Loads tests/fixtures/<name>.json as the scene `name`.
inline void loadFixture(engine::Runtime& rt, const std::string& name) {
  const auto file = fixture(name + ".json");
  rt.loadSceneDocument(engine::SceneLoader::readFile(file.string()), name, file.string());
}

// A runtime on the game's own assets folder.
inline engine::Runtime::Options gameOptions() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  return o;
}
// A runtime on a folder of tests/fixtures (the folder itself when empty).
inline engine::Runtime::Options fixtureOptions(const std::string& folder = {}) {
  engine::Runtime::Options o;
  o.assetsDir = folder.empty() ? fixtures() : fixture(folder);
  return o;
}
// The same, drawing headless (offscreen) into a window of that size.
inline engine::Runtime::Options drawingOptions(const std::string& folder, int width = 640,
                                               int height = 360) {
  engine::Runtime::Options o = fixtureOptions(folder);
  o.render = true;
  o.headless = true;
  o.width = width;
  o.height = height;
  return o;
}

// The engine tests' own small assets folder (tests/fixtures/assets_core).
inline engine::Runtime::Options coreOptions() {
  return fixtureOptions("assets_core");
}

// The whole frames that `seconds` of play take at 60 a second.
inline int framesFor(float seconds) {
  return static_cast<int>(std::lround(seconds * 60.f));
}
inline void play(engine::Runtime& rt, float seconds) {
  rt.runFrames(framesFor(seconds));
}

// The object at `path` (active or not); throws when there is none, naming the path.
inline engine::GameObject& object(engine::Runtime& rt, const std::string& path) {
  engine::GameObject* o = rt.findByPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

// An empty folder of this test's own under the build folder (made afresh each call).
inline std::filesystem::path scratchDir(const std::string& name) {
  auto dir = std::filesystem::path(SALON_BINARY_DIR) / "test-data" /
             (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
