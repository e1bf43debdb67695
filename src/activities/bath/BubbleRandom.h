// The random draws of the bath's bubbles: how many bubbles a burst sends, which template each
// copies, its size, where it drifts, how long the drift takes and the pause before the next.
// One replaceable source, so a test can play a burst with known numbers.
#pragma once

#include <functional>

class BubbleRandom {
 public:
  // Gets the bounds of a draw and returns a value in them.
  using IntSource = std::function<int(int minInclusive, int maxInclusive)>;
  using FloatSource = std::function<float(float minInclusive, float maxExclusive)>;

  // A uniform integer from minInclusive to maxInclusive, both included.
  static int Range(int minInclusive, int maxInclusive);
  // A uniform float in [minInclusive, maxExclusive).
  static float Range(float minInclusive, float maxExclusive);

  // Replaces the draws (a null source restores the uniform generator for its kind). The
  // replacement ends with the runtime, so every test starts with the uniform generator again.
  static void SetSources(IntSource ints, FloatSource floats);
};
