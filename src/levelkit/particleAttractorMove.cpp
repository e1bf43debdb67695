// Constant-speed particle attractor.
#include "levelkit/particleAttractorMove.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "levelkit/ParticleAttraction.h"

// Each frame turns speed into a maximum step and moves every live particle that far towards the
// target, converted first to the system's simulation space.
SALON_COMPONENT(particleAttractorMove);

namespace {
engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  engine::Vec3 d = to - from;
  float length = d.length();
  // A goal within one step is taken exactly, which prevents overshoot; otherwise, 5 units away
  // with a step of 2, d is scaled by 0.4.
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}
}  // namespace

void particleAttractorMove::Start() {
  ps = gameObject().getComponent<engine::ParticleSystem>();
}

void particleAttractorMove::Update() {
  engine::ParticleSystem* system = ps.get();
  if (!system || !target) return;
  float t = speed * engine::Time::deltaTime();
  engine::Vec3 goal = particle_attraction::toSimulation(*system, target->position());
  numParticlesAlive = particle_attraction::attract(*system, m_Particles, [&](auto particles) {
    for (engine::Particle& p : particles) p.position = moveTowards(p.position, goal, t);
  });
}
