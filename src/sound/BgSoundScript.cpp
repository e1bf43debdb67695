// The background music that plays through the whole run.
#include "sound/BgSoundScript.h"

#include "engine/Registry.h"
#include "engine/audio/AudioSource.h"
#include "sound/Sound_Script.h"

SALON_COMPONENT(BgSoundScript);

// Listed before the music's audio source on its object, this wakes first: a copy can
// switch its source off before it starts, and a muted player hears no first note.
void BgSoundScript::Awake() {
  BgSoundScript* first = kept.get().get();
  if (first && first != this) {
    // The music of an earlier load plays on; this copy must not start a second track, not
    // even for the frame before it goes.
    duplicate_ = true;
    for (auto* source : gameObject().getComponents<engine::AudioSource>()) {
      source->setEnabled(false);
      source->stop();
    }
    engine::destroy(&gameObject());
    return;
  }
  kept = engine::Ref<BgSoundScript>(this);
  Sound_Script::ApplyStoredState();
}

void BgSoundScript::Start() {
  if (duplicate_) return;
  gameObject().runtime().dontDestroyOnLoad(gameObject());
}
