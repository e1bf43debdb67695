// Uniform draws from one generator seeded once per process, or from replacement sources.
#include "activities/bath/BubbleRandom.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "engine/Runtime.h"

namespace {

engine::Shared<BubbleRandom::IntSource>& ints() {
  static engine::Shared<BubbleRandom::IntSource> source{BubbleRandom::IntSource{}};
  return source;
}

engine::Shared<BubbleRandom::FloatSource>& floats() {
  static engine::Shared<BubbleRandom::FloatSource> source{BubbleRandom::FloatSource{}};
  return source;
}

std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

int BubbleRandom::Range(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  if (const IntSource& source = ints().get())
    return std::clamp(source(minInclusive, maxInclusive), minInclusive, maxInclusive);
  return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(generator());
}

float BubbleRandom::Range(float minInclusive, float maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The largest float below the upper bound: a draw never reaches it.
  const float below = std::nextafter(maxExclusive, minInclusive);
  if (const FloatSource& source = floats().get())
    return std::clamp(source(minInclusive, maxExclusive), minInclusive, below);
  float v = std::uniform_real_distribution<float>(minInclusive, maxExclusive)(generator());
  return std::min(v, below);  // float rounding can land a uniform_real draw on its bound
}

void BubbleRandom::SetSources(IntSource intSource, FloatSource floatSource) {
  ints() = std::move(intSource);
  floats() = std::move(floatSource);
}
