// Mapping attractor targets into a particle system's simulation space.
#include "levelkit/ParticleAttraction.h"

#include "engine/Transform.h"

namespace particle_attraction {

engine::Vec3 toSimulation(const engine::ParticleSystem& system, engine::Vec3 world) {
  if (system.simulationSpace == engine::ParticleSystem::SimulationSpace::World) return world;
  engine::Vec2 xy = system.simulationToWorld().inverse().apply(world.xy());
  return {xy.x, xy.y, world.z - system.transform().position().z};
}

}  // namespace particle_attraction
