// Lazy process-wide game state.
#include "core/GameManager.h"

#include <memory>

#include "engine/Runtime.h"

namespace {
std::unique_ptr<GameManager>& slot() {
  static std::unique_ptr<GameManager> instance;
  // A local static is initialised once, so the teardown hook is registered a single time however
  // often slot() runs; the hook empties the slot, and Instance() can refill it.
  static bool hooked = [] {
    engine::Runtime::onTeardown([] { instance.reset(); });
    return true;
  }();
  (void)hooked;
  return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
  auto& s = slot();
  if (!s) s.reset(new GameManager());
  return *s;
}

bool GameManager::exists() {
  return slot() != nullptr;
}
