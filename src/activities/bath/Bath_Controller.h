// The bath level: a hint hand points at the first bubble until the player pops one, and once
// the spawner's bursts are over the next button comes in with a sparkle and its sound, while
// the last bubbles are still there to pop; the hand then points at the next button. The next button
// opens the level-complete pop-up.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

class BubbleBtn;
class BubbleEffect;

class Bath_Controller : public engine::Behaviour {
 public:
  engine::Ref<BubbleEffect> spawner;
  engine::Ref<engine::GameObject> nextbtn;
  // Follows the oldest bubble until the first pop, then rests until the next button shows
  // and points at it until it is pressed.
  engine::Ref<engine::GameObject> hintHand;
  // Played when the next button comes in.
  std::vector<engine::Ref<engine::ParticleSystem>> hit;
  engine::Ref<engine::AudioSource> doneSound;

  // The next button: opens the level-complete pop-up.
  void OnClickNext();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Update() override;

 private:
  void pointHint();
  void pointAtNext();
  engine::Ref<BubbleBtn> hintTarget_;
  bool hintDone_ = false;
  bool nextShown_ = false;
  bool nextPressed_ = false;
};
