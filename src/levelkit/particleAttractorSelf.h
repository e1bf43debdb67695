// Pulls each live particle of the particle system on this object toward the next particle of the
// buffer by spherical interpolation, so the particles trail one another like a chain.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

class particleAttractorSelf : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  std::vector<engine::Particle> m_Particles;
  int numParticlesAlive = 0;
  float speed = 0;

  void fields(engine::Fields& f) override { f("speed", speed); }

 protected:
  void Start() override;
  void Update() override;
};
