// Plays, fires and stops the audio sources of scene objects found by name ("trash 3Snd",
// "WelDonMy", "CelClapping", "laugh1".."laugh20"), and closes the watch-video pop-up.
// Callers use the first one in the scene:
//   if (auto* s = engine::findObjectOfType<SoundHalper>()) s->PlaySound("WelDonMy");
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class AudioSource;
}

class SoundHalper : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _WatchVideoPopUp;

  // Starts the named object's source from the beginning unless it is already playing.
  void PlaySound(std::string _SoundObjName);
  // Fires the named object's own clip as a one-shot: plays may overlap.
  void PlaySoundOnce(std::string _SoundObjName);
  void StopSound(std::string _SoundObjName);
  // Starts one of "laugh1" .. "laugh20", picked uniformly.
  void PlayBabyLaugh();
  // Hides the pop-up and removes the button on the third child of its second child.
  void ClosePopUpWatchVideo();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  // The named object's audio source, or null after logging "Sound Not Found: <name>".
  static engine::AudioSource* sourceOf(const std::string& name);
};
