// Constant-speed particle attractor.
#include "activities/particleAttractorMove.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Runtime.h"

SALON_COMPONENT(particleAttractorMove);

namespace {
// Particles live in the system's simulation space; the target is a world position.
engine::Vec3 toSimulation(const engine::ParticleSystem& system, engine::Vec3 world) {
  if (system.simulationSpace == engine::ParticleSystem::SimulationSpace::World) return world;
  engine::Vec2 xy = system.simulationToWorld().inverse().apply(world.xy());
  return {xy.x, xy.y, world.z - system.transform().position().z};
}

engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  engine::Vec3 d = to - from;
  float length = d.length();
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
  // One buffer for the life of the behaviour, sized to the pool: attracting never allocates
  // once the pool size is reached.
  m_Particles.resize(static_cast<std::size_t>(std::max(system->maxParticles, 0)));
  auto live = system->particles();
  std::size_t alive = std::min(live.size(), m_Particles.size());
  std::copy_n(live.begin(), alive, m_Particles.begin());
  numParticlesAlive = static_cast<int>(alive);
  float t = speed * engine::Time::deltaTime();
  engine::Vec3 goal = toSimulation(*system, target->position());
  for (std::size_t i = 0; i < alive; ++i) {
    engine::Particle& p = m_Particles[i];
    p.position = moveTowards(p.position, goal, t);
  }
  std::copy_n(m_Particles.begin(), alive, live.begin());
}
