// The mute switch and its stored state.
#include "sound/Sound_Script.h"

#include "core/StoredKeys.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "platform/PreferenceStore.h"

// Each click handler brings three things into line: the global volume, which of the two buttons is
// active, and the stored state. ApplyStoredState goes the other way, from the stored state to the
// volume, and touches neither button.
SALON_COMPONENT(Sound_Script);

namespace {
// These values persist between runs, so renumbering them would misread states already stored.
constexpr int kMuted = 1;
constexpr int kAudible = 2;
// Once per run: after that the switch keeps the volume and the stored state in step.
engine::Shared<bool> applied{false};
}  // namespace

void Sound_Script::fields(engine::Fields& f) {
  f("soundonbtn", soundonbtn);
  f("soundoffbtn", soundoffbtn);
}

void Sound_Script::methods(engine::Methods& m) {
  m("OnclickSoundOn", &Sound_Script::OnclickSoundOn);
  m("OnclickSoundOff", &Sound_Script::OnclickSoundOff);
}

void Sound_Script::OnclickSoundOn() {
  engine::Audio::setGlobalVolume(0.f);
  required(soundoffbtn, "soundoffbtn").setActive(true);
  required(soundonbtn, "soundonbtn").setActive(false);
  engine::prefs().setInt(stored_keys::Sound, kMuted);
}

void Sound_Script::OnclickSoundOff() {
  engine::Audio::setGlobalVolume(1.f);
  required(soundoffbtn, "soundoffbtn").setActive(false);
  required(soundonbtn, "soundonbtn").setActive(true);
  engine::prefs().setInt(stored_keys::Sound, kAudible);
}

bool Sound_Script::StoredMuted() {
  // Any value but 1 counts as audible.
  return engine::prefs().getInt(stored_keys::Sound) == kMuted;
}

void Sound_Script::ApplyStoredState() {
  // Later calls leave the volume as it is, whichever behaviour makes them.
  if (applied) return;
  applied = true;
  engine::Audio::setGlobalVolume(StoredMuted() ? 0.f : 1.f);
}
