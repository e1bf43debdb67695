// The working sound's self switch-off.
#include "activities/effects/WorkingSound.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/audio/AudioSource.h"

SALON_COMPONENT(WorkingSound);

void WorkingSound::Update() {
  // The source plays on awake, so by the first Update after a switch-on it is sounding.
  auto* source = gameObject().getComponent<engine::AudioSource>();
  if (!source) throw std::runtime_error(gameObject().path() + " has no AudioSource to play");
  if (!source->isPlaying()) gameObject().setActive(false);
}
