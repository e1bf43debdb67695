// Keeps the two celebration particle effects ("TaskComplete", "MyPart") alive across scene
// loads and plays them on request. The first one started is `Instance`; later copies stay
// in their scenes and do nothing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

namespace engine {
class ParticleSystem;
}

class SoundManager : public engine::Behaviour {
 public:
  // Reads null until the first SoundManager starts:
  //   if (SoundManager* m = SoundManager::Instance.get().get()) m->TaskCompleteParticel();
  static inline engine::Shared<engine::Ref<SoundManager>> Instance{nullptr};

  engine::Ref<engine::ParticleSystem> _TaskCompletePart;
  engine::Ref<engine::ParticleSystem> _LevelCompletePart;

  void TaskCompleteParticel();
  void LevelCompleteParticel();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
