// The steps every particle attractor shares: the live particles are copied into the
// behaviour's own buffer, moved there, and written back; and a world target is mapped into
// the system's simulation space.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

namespace particle_attraction {

engine::Vec3 toSimulation(const engine::ParticleSystem& system, engine::Vec3 world);

// Runs `step` over the live particles (as a span of `buffer`) and returns how many there were.
// The buffer is sized to the pool once, so attracting never allocates after that.
template <class Step>
int attract(engine::ParticleSystem& system, std::vector<engine::Particle>& buffer, Step&& step) {
  buffer.resize(static_cast<std::size_t>(std::max(system.maxParticles, 0)));
  auto live = system.particles();
  std::size_t alive = std::min(live.size(), buffer.size());
  std::copy_n(live.begin(), alive, buffer.begin());
  step(std::span<engine::Particle>(buffer.data(), alive));
  std::copy_n(buffer.begin(), alive, live.begin());
  return static_cast<int>(alive);
}

}  // namespace particle_attraction
