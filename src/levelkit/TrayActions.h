// What the tray levels' controllers (makeup and dress-up) do alike: the two sparkles of a
// choice, and the tray's panels shown one at a time.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class TrayActions {
 public:
  // Both sparkles move to `at` and play.
  static void sparkle(const engine::Ref<engine::ParticleSystem>& hit,
                      const engine::Ref<engine::ParticleSystem>& hit1, engine::Vec3 at);
  // Every panel hidden, then the a-th (1-based) shown.
  static void showOnly(const std::vector<engine::Ref<engine::GameObject>>& panels, int a);
};
