// The mute switch: two buttons, one shown while the game is audible and one while it is
// muted. The state is the global volume for this run and the stored "Sound" key
// (1 muted, 2 audible, missing audible) across runs.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class Sound_Script : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> soundonbtn;
  engine::Ref<engine::GameObject> soundoffbtn;

  // The button shown while audible: mutes.
  void OnclickSoundOn();
  // The button shown while muted: unmutes.
  void OnclickSoundOff();

  // Whether the stored state says muted.
  static bool StoredMuted();
  // Sets the global volume from the stored state; the sound behaviours call it when they
  // start, so a player who muted the game does not hear it after a restart.
  static void ApplyStoredState();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;
};
