// Xorshift32 with a splitmix step on seeding, so that nearby seeds start far apart.
#include "engine/particles/ParticleRandom.h"

namespace engine {

void ParticleRandom::reseed(std::uint32_t seed) {
  std::uint32_t z = seed + 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  state_ = z ? z : 0x6D2B79F5u;  // xorshift must never hold zero
}

std::uint32_t ParticleRandom::next() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return state_ = x;
}

float ParticleRandom::value() {
  // The top 24 bits fill a float mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(next() >> 8) * (1.f / 16777216.f);
}

std::uint32_t ParticleRandom::seedFrom(std::string_view text) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace engine
