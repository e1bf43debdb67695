// Pulls the live particles of the particle system on this object toward a target along straight
// lines, by a fraction of the way per second (unclamped, so a large speed overshoots).
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"

class particleAttractorLinear : public engine::Behaviour {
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
