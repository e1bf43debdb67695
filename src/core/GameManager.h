// Process-wide game state that outlives scene loads but not a restart: where the held tool
// was grabbed, and the coins earned in the current level.
#pragma once

#include "engine/Math.h"

class GameManager {
 public:
  // The single instance, created on first use. A runtime teardown drops it, so the next
  // runtime (a test, a restart of the loop) starts from zeroes.
  static GameManager& Instance();

  // World position the dragged tool had when it was grabbed.
  engine::Vec3 is_old_position;
  // Coins earned in the current activity level.
  int _TotalEarnCoin = 0;

  // Whether the instance exists (for tests of the lazy creation).
  static bool exists();

 private:
  GameManager() = default;
};
