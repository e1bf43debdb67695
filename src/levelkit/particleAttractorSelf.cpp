// Chain particle attractor: each particle follows the next one.
#include "levelkit/particleAttractorSelf.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "levelkit/ParticleAttraction.h"
#include "levelkit/particleAttractorSpherical.h"

SALON_COMPONENT(particleAttractorSelf);

void particleAttractorSelf::Start() {
  ps = gameObject().getComponent<engine::ParticleSystem>();
}

void particleAttractorSelf::Update() {
  engine::ParticleSystem* system = ps.get();
  if (!system) return;
  float t = speed * engine::Time::deltaTime();
  numParticlesAlive = particle_attraction::attract(*system, m_Particles, [&](auto particles) {
    for (std::size_t i = 0; i < particles.size(); ++i) {
      // The slot after the last live particle is an empty particle at the origin of the
      // simulation space; a full pool has no such slot, and its last particle is given the
      // same empty neighbour, so the chain always ends by drifting to the origin.
      engine::Vec3 next =
          i + 1 < particles.size() ? particles[i + 1].position : engine::Vec3::zero();
      particles[i].position =
          particleAttractorSpherical::slerpUnclamped(particles[i].position, next, t);
    }
  });
}
