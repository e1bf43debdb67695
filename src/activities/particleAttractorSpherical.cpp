// Spherical particle attractor.
#include "activities/particleAttractorSpherical.h"

#include <algorithm>
#include <cmath>

#include "engine/Registry.h"
#include "engine/Runtime.h"

SALON_COMPONENT(particleAttractorSpherical);

namespace {
// Particles live in the system's simulation space; the target is a world position.
engine::Vec3 toSimulation(const engine::ParticleSystem& system, engine::Vec3 world) {
  if (system.simulationSpace == engine::ParticleSystem::SimulationSpace::World) return world;
  engine::Vec2 xy = system.simulationToWorld().inverse().apply(world.xy());
  return {xy.x, xy.y, world.z - system.transform().position().z};
}
}  // namespace

engine::Vec3 particleAttractorSpherical::slerpUnclamped(engine::Vec3 a, engine::Vec3 b, float t) {
  constexpr float kEpsilon = 1e-6f;
  float lengthA = a.length(), lengthB = b.length();
  if (lengthA < kEpsilon || lengthB < kEpsilon) return engine::Vec3::lerp(a, b, t);
  engine::Vec3 ua = a / lengthA, ub = b / lengthB;
  float cosAngle = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.f, 1.f);
  float length = lengthA + (lengthB - lengthA) * t;
  if (cosAngle > 1 - kEpsilon) return engine::Vec3::lerp(a, b, t);
  engine::Vec3 axis{ua.y * ub.z - ua.z * ub.y, ua.z * ub.x - ua.x * ub.z,
                    ua.x * ub.y - ua.y * ub.x};
  float axisLength = axis.length();
  if (axisLength < kEpsilon) {
    // Opposite directions: any perpendicular axis will do; take one in the screen plane
    // when there is one, so particles stay in the x-y plane.
    axis = std::abs(ua.z) < 0.9f ? engine::Vec3{0, 0, 1} : engine::Vec3{1, 0, 0};
    axis = engine::Vec3{axis.y * ua.z - axis.z * ua.y, axis.z * ua.x - axis.x * ua.z,
                        axis.x * ua.y - axis.y * ua.x};
    axisLength = axis.length();
  }
  axis = axis / axisLength;
  float angle = std::acos(cosAngle) * t;
  float c = std::cos(angle), s = std::sin(angle);
  // Rodrigues' rotation of ua about the axis (perpendicular to ua, so the dot term vanishes).
  engine::Vec3 cross{axis.y * ua.z - axis.z * ua.y, axis.z * ua.x - axis.x * ua.z,
                     axis.x * ua.y - axis.y * ua.x};
  engine::Vec3 dir = ua * c + cross * s;
  return dir * length;
}

void particleAttractorSpherical::Start() {
  ps = gameObject().getComponent<engine::ParticleSystem>();
}

void particleAttractorSpherical::Update() {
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
    p.position = slerpUnclamped(p.position, goal, t);
  }
  std::copy_n(m_Particles.begin(), alive, live.begin());
}
