// Uniform draws from one generator seeded once per process, or from a replacement source.
#include "economy/RewardRandom.h"

#include <random>
#include <utility>

#include "engine/Runtime.h"

namespace {

// Draws integers from a replaceable source, falling back to a generator seeded on first use; the
// source starts null, and Range tests it on each call.
engine::Shared<RewardRandom::Source>& replacement() {
  static engine::Shared<RewardRandom::Source> source{RewardRandom::Source{}};
  return source;
}

}  // namespace

int RewardRandom::Range(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  if (const Source& source = replacement().get()) {
    int v = source(minInclusive, maxInclusive);
    // A replacement may stray outside the bounds: for Range(1, 4) a returned 7 becomes 4 and a 0
    // becomes 1.
    return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
  }
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(generator);
}

void RewardRandom::SetSource(Source source) {
  replacement() = std::move(source);
}
