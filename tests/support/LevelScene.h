// The shared fixture of the level tests: a level's real scene from the game's own assets (or a
// scene fixture of tests/fixtures), loaded with its first frame run, and the lookups those
// tests make. Lookups throw naming the path when the scene lacks it, so a renamed object fails
// the test that needs it instead of crashing the run.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Fixtures.h"

namespace test_support {

struct LevelScene {
  engine::Runtime rt{gameOptions()};

  struct FromFixture {
    std::string name;
  };

  // The game's scene `scene`.
  explicit LevelScene(const std::string& scene) {
    rt.loadSceneNow(scene);
    rt.tick(kFrame);
  }
  // tests/fixtures/<name>.json, on the game's assets (its templates and pictures).
  explicit LevelScene(const FromFixture& fixtureScene) {
    loadFixture(rt, fixtureScene.name);
    rt.tick(kFrame);
  }

  engine::GameObject& object(const std::string& path) { return test_support::object(rt, path); }
  template <class T>
  T& on(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " has no " + typeid(T).name());
    return *c;
  }
  // The picture the sprite at `path` shows.
  const std::string& picture(const std::string& path) {
    return on<engine::SpriteRenderer>(path).sprite.path;
  }
  engine::Vec2 at(const std::string& path) { return object(path).transform().position().xy(); }
  // Coins earned in this level so far.
  int earned() const { return GameManager::Instance()._TotalEarnCoin; }
  void wait(float seconds) { play(rt, seconds); }
};

}  // namespace test_support
