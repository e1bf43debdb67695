// Advances every enabled ParticleSystem once a frame, in the late-update phase (after
// tweens), with game time. Systems join in OnEnable and leave in OnDisable, so the list of
// systems is also the list of what may have particles to draw (the renderer reads it).
#pragma once

#include <vector>

#include "engine/System.h"

namespace engine {

class ParticleSystem;

class ParticleSystemUpdater : public System {
 public:
  explicit ParticleSystemUpdater(Runtime& rt) : System(rt) {}
  ~ParticleSystemUpdater() override;
  void onPhase(Phase phase) override;

  void join(ParticleSystem& system);
  void leave(ParticleSystem& system);
  std::size_t systemCount() const { return systems_.size(); }
  // The enabled systems of active objects, in no particular order.
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
