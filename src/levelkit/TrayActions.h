// What the tray levels' controllers (makeup and dress-up) do alike: coins through the scene's
// coin handler, the level-complete pop-up, the two sparkles of a choice, and the tray's panels
// shown one at a time.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class TrayActions {
 public:
  // Coins fly from `pos` through the first coin handler of the scene.
  static void giveCoin(engine::Transform& pos);
  // The live pop-up handler opens the level-complete pop-up.
  static void openLevelComplete();
  // Both sparkles move to `at` and play.
  static void sparkle(const engine::Ref<engine::ParticleSystem>& hit,
                      const engine::Ref<engine::ParticleSystem>& hit1, engine::Vec3 at);
  // Every panel hidden, then the a-th (1-based) shown.
  static void showOnly(const std::vector<engine::Ref<engine::GameObject>>& panels, int a);
};
