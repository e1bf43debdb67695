// Advances every enabled ParticleSystem once a frame, in the late-update phase (after
// tweens), with game time. Systems join in OnEnable and leave in OnDisable.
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

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
