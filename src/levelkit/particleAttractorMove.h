// Moves the live particles of the particle system on this object toward a target at a fixed speed
// in world units per second, stopping on it.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

class particleAttractorMove : public engine::Behaviour {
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

 protected:
  void Start() override;
  void Update() override;
};
