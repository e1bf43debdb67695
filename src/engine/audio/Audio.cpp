// The listener volume and the pause of all game audio.
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Keeps the listener volume in one variable outside any runtime, and forwards volume and pause
// changes to the current runtime's audio system. With no such system the volume is still stored,
// while a pause is dropped.
float gVolume = 1.f;

void registerReset() {
  static const bool registered = [] {
    Runtime::onTeardown([] { gVolume = 1.f; });
    return true;
  }();
  (void)registered;
}

AudioSystem* currentSystem() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->system<AudioSystem>() : nullptr;
}
}  // namespace

void Audio::setGlobalVolume(float volume) {
  registerReset();
  gVolume = std::clamp(volume, 0.f, 1.f);
  // The volume is stored first because the system reads it back through globalVolume().
  if (AudioSystem* s = currentSystem()) s->applyGlobalVolume();
}

float Audio::globalVolume() {
  return gVolume;
}

void Audio::pauseAll(bool paused) {
  if (AudioSystem* s = currentSystem()) s->setGamePaused(paused);
}

bool Audio::allPaused() {
  AudioSystem* s = currentSystem();
  return s && s->paused();
}

}  // namespace engine
