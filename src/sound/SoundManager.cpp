// The celebration particles that outlive scene loads.
#include "sound/SoundManager.h"

#include "engine/Registry.h"
#include "engine/particles/ParticleSystem.h"

// The first instance to start claims the shared reference, asks the runtime to keep its object
// across scene loads, and looks both effects up by object name. The play methods then use whatever
// Start left in the two references, and do nothing for an effect that is not there.
SALON_COMPONENT(SoundManager);

void SoundManager::fields(engine::Fields& f) {
  f("_TaskCompletePart", _TaskCompletePart);
  f("_LevelCompletePart", _LevelCompletePart);
}

void SoundManager::methods(engine::Methods& m) {
  m("TaskCompleteParticel", &SoundManager::TaskCompleteParticel);
  m("LevelCompleteParticel", &SoundManager::LevelCompleteParticel);
}

void SoundManager::Start() {
  if (Instance.get()) return;
  Instance = engine::Ref<SoundManager>(this);
  auto& rt = gameObject().runtime();
  rt.dontDestroyOnLoad(gameObject());
  // Either effect may be missing from a scene; keep what is there.
  if (engine::ParticleSystem* taskPart = _TaskCompletePart.get())
    rt.dontDestroyOnLoad(taskPart->gameObject());
  engine::GameObject* myPart = rt.find("MyPart");
  if (myPart) rt.dontDestroyOnLoad(*myPart);

  // A found object replaces the effect bound in the scene; without one the bound reference stays.
  if (engine::GameObject* taskComplete = rt.find("TaskComplete"))
    _TaskCompletePart = taskComplete->getComponent<engine::ParticleSystem>();
  if (myPart) _LevelCompletePart = myPart->getComponent<engine::ParticleSystem>();
}

void SoundManager::TaskCompleteParticel() {
  if (engine::ParticleSystem* p = _TaskCompletePart.get()) p->play();
}

void SoundManager::LevelCompleteParticel() {
  if (engine::ParticleSystem* p = _LevelCompletePart.get()) p->play();
}
