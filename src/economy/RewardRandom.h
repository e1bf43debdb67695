// The random draws of the rewards: the shuffled landing slots and the number of big coins of
// the level-complete pop-up, the idle effect of each big coin and the pictures of the
// sprite-button level-complete screen. One source for all of them, so a test can replace it
// and play a level-complete pop-up with a known number of coins.
#pragma once

#include <functional>

class RewardRandom {
 public:
  // Gets the inclusive bounds of a draw and returns a value between them.
  using Source = std::function<int(int minInclusive, int maxInclusive)>;

  // A uniform integer from minInclusive to maxInclusive, both included.
  static int Range(int minInclusive, int maxInclusive);

  // Replaces the draws (a null source restores the uniform generator). The replacement ends
  // with the runtime, so every test starts with the uniform generator again.
  static void SetSource(Source source);
};
