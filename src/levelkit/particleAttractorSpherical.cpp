// Spherical particle attractor.
#include "levelkit/particleAttractorSpherical.h"

#include <algorithm>
#include <cmath>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "levelkit/ParticleAttraction.h"

SALON_COMPONENT(particleAttractorSpherical);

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
  float t = speed * engine::Time::deltaTime();
  engine::Vec3 goal = particle_attraction::toSimulation(*system, target->position());
  numParticlesAlive = particle_attraction::attract(*system, m_Particles, [&](auto particles) {
    for (engine::Particle& p : particles) p.position = slerpUnclamped(p.position, goal, t);
  });
}
