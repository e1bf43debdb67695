// Starting the working clip at each switch-on.
#include "levelkit/WorkingSound.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/audio/AudioSource.h"

SALON_COMPONENT(WorkingSound);

void WorkingSound::fields(engine::Fields& f) {
  f("source", source);
}

void WorkingSound::OnEnable() {
  engine::AudioSource& s = required(source, "source");
  // A source on this object would be stopped by the switch-off that ends every contact.
  if (&s.gameObject() == &gameObject())
    throw std::runtime_error(gameObject().path() + ": the working sound's source must stay on");
  if (!s.isPlaying()) s.play();
}
