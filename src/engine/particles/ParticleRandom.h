// The random source of one particle system: a small xorshift generator with a fixed,
// platform-independent sequence, so that a seeded system emits the same particles everywhere
// (tests and recorded play stay stable).
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint32_t seed = 1) { reseed(seed); }
  void reseed(std::uint32_t seed);
  std::uint32_t next();
  // Uniform in [0, 1).
  float value();
  // Uniform in [lo, hi]; hi may be lower than lo.
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }

  // A stable seed from a text (an object path), for systems that are given none.
  static std::uint32_t seedFrom(std::string_view text);

 private:
  std::uint32_t state_ = 1;
};

}  // namespace engine
