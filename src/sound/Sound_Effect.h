// The one-shot effects player on the object named "Sound_Manager": random clicks, drags and
// sparkles, plus single effects, some of which keep the source looping until StopLoopTime.
// Other behaviours reach it with Sound_Effect::Find().Click_SoundPlay();
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class AudioSource;
}

class Sound_Effect : public engine::Behaviour {
 public:
  // Pools: each play picks one clip at random.
  std::vector<engine::AudioClipAsset> Drag_sound;
  std::vector<engine::AudioClipAsset> Click_Sound;
  std::vector<engine::AudioClipAsset> Effect_Sound;
  std::vector<engine::AudioClipAsset> Fruite_Cutting;
  // Single effects.
  engine::AudioClipAsset Water_Pour;
  engine::AudioClipAsset Machine_Pour;
  engine::AudioClipAsset Drinking_Eating;
  engine::AudioClipAsset Slush_Pour;
  engine::AudioClipAsset LevelComplete;
  engine::AudioClipAsset StrawAdd;
  engine::AudioClipAsset OvenStart;
  engine::AudioClipAsset OvenComplete;
  engine::AudioClipAsset Blender;

  // The object's own audio source, looked up at start.
  engine::Ref<engine::AudioSource> audio;

  void Click_SoundPlay();
  void Drag_SoundPlay();
  void effect_SoundPlay();
  void fruiteCut_Method();
  void OvenCompllteMethod();
  void strawAdd_Method();
  void LevelComplete_Method();
  // These leave the source looping until StopLoopTime.
  void BlenderMethod();
  void OvenStart_Method();
  void WaterPouring_Method();
  void MachinePornig_Method();
  void DinkEating_Sound();
  void SlushPouring_Method();
  void StopLoopTime();

  // The effects player of the scene: the Sound_Effect on the object named "Sound_Manager".
  // Throws when the scene has none, so the handler that wanted a sound ends and is logged.
  static Sound_Effect& Find();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::AudioSource& ownSource() const;
  engine::AudioSource& lookedUpSource() const;
  void playRandom(engine::AudioSource& source, const std::vector<engine::AudioClipAsset>& pool,
                  const char* field);
  void playLooping(const engine::AudioClipAsset& clip);
};
