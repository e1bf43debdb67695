// The particle update loop.
#include "engine/particles/ParticleSystemUpdater.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

SALON_SYSTEM(ParticleSystemUpdater);

ParticleSystemUpdater::~ParticleSystemUpdater() {
  for (ParticleSystem* s : systems_) s->updater_ = nullptr;
}

void ParticleSystemUpdater::onPhase(Phase phase) {
  if (phase != Phase::LateUpdate) return;
  const float dt = runtime().deltaTime();
  // Simulation calls no game code, so the list cannot change under this loop.
  for (ParticleSystem* s : systems_) s->simulate(dt);
}

void ParticleSystemUpdater::join(ParticleSystem& s) {
  if (s.updater_) return;
  s.updater_ = this;
  s.updaterIndex_ = systems_.size();
  systems_.push_back(&s);
}

void ParticleSystemUpdater::leave(ParticleSystem& s) {
  if (s.updater_ != this) return;
  std::size_t i = s.updaterIndex_;
  systems_.at(i) = systems_.back();
  systems_[i]->updaterIndex_ = i;
  systems_.pop_back();
  s.updater_ = nullptr;
}

}  // namespace engine
