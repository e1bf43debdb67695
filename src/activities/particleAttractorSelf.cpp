// Chain particle attractor: each particle follows the next one.
#include "activities/particleAttractorSelf.h"

#include <algorithm>

#include "activities/particleAttractorSpherical.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"

SALON_COMPONENT(particleAttractorSelf);

void particleAttractorSelf::Start() {
  ps = gameObject().getComponent<engine::ParticleSystem>();
}

void particleAttractorSelf::Update() {
  engine::ParticleSystem* system = ps.get();
  if (!system) return;
  // One buffer for the life of the behaviour, sized to the pool: attracting never allocates
  // once the pool size is reached.
  m_Particles.resize(static_cast<std::size_t>(std::max(system->maxParticles, 0)));
  auto live = system->particles();
  std::size_t alive = std::min(live.size(), m_Particles.size());
  std::copy_n(live.begin(), alive, m_Particles.begin());
  numParticlesAlive = static_cast<int>(alive);
  float t = speed * engine::Time::deltaTime();
  for (std::size_t i = 0; i < alive; ++i) {
    // The slot after the last live particle is an empty particle at the origin of the
    // simulation space; a full pool has no such slot, and its last particle is given the
    // same empty neighbour, so the chain always ends by drifting to the origin.
    engine::Vec3 next = i + 1 < alive ? m_Particles[i + 1].position : engine::Vec3::zero();
    m_Particles[i].position =
        particleAttractorSpherical::slerpUnclamped(m_Particles[i].position, next, t);
  }
  std::copy_n(m_Particles.begin(), alive, live.begin());
}
