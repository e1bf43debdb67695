// Pulls the live particles of the particle system on this object toward a target by spherical
// interpolation (the direction from the origin turns while the length changes).
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

class particleAttractorSpherical : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  std::vector<engine::Particle> m_Particles;
  int numParticlesAlive = 0;
  float speed = 0;
  engine::Ref<engine::Transform> target;

  void fields(engine::Fields& f) override {
    f("speed", speed);
    f("target", target);
  }

  // Spherical interpolation of two vectors seen from the origin, unclamped in t.
  static engine::Vec3 slerpUnclamped(engine::Vec3 a, engine::Vec3 b, float t);

 protected:
  void Start() override;
  void Update() override;
};
