// One live particle of a ParticleSystem. Positions and velocities are in the system's
// simulation space (its own local space, or the world); game code may read and rewrite them
// between frames, for example to pull particles toward a target.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float size = 1;
  Color color;
  float rotation = 0;  // degrees
  float age = 0;       // seconds since it was emitted
  float lifetime = 1;  // seconds it lives in all
};

}  // namespace engine
