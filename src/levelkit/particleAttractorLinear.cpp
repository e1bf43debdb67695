// Straight-line particle attractor.
#include "levelkit/particleAttractorLinear.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "levelkit/ParticleAttraction.h"

// Start looks up the particle system once, and each Update moves its live particles towards the
// target, doing nothing while either is gone.
SALON_COMPONENT(particleAttractorLinear);

void particleAttractorLinear::Start() {
  ps = gameObject().getComponent<engine::ParticleSystem>();
}

void particleAttractorLinear::Update() {
  engine::ParticleSystem* system = ps.get();
  if (!system || !target) return;
  float t = speed * engine::Time::deltaTime();
  engine::Vec3 goal = particle_attraction::toSimulation(*system, target->position());
  numParticlesAlive = particle_attraction::attract(*system, m_Particles, [&](auto particles) {
    // At speed 2 and a 0.02 s frame, t is 0.04: 4% of the remaining distance, so particles slow
    // down as they near.
    for (engine::Particle& p : particles) p.position = engine::Vec3::lerp(p.position, goal, t);
  });
}
