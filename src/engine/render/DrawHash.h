// Hashing what a draw depends on (pictures, places, colours), for the renderer's signatures of
// composed masks and layers and of each drawn thing from frame to frame.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/Math.h"

namespace engine::draw_hash {

// A 64-bit mix (splitmix64's finaliser): the per-mask hashes are summed, so that a set's
// signature does not depend on the order masks joined in, and each must be well spread.
inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

inline std::uint64_t mixFloat(std::uint64_t h, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return mix(h, bits);
}

inline std::uint64_t mixAffine(std::uint64_t h, const Affine2& m) {
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mixFloat(h, f);
  return h;
}

inline std::uint64_t mixColor(std::uint64_t h, const Color& c) {
  for (float f : {c.r, c.g, c.b, c.a}) h = mixFloat(h, f);
  return h;
}

inline std::uint64_t mixPointer(std::uint64_t h, const void* p) {
  return mix(h, reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace engine::draw_hash
