// The colour bottle: brought to the bowl, it empties into it; the brush stirs while the cream
// takes the shade, then the view changes to the character (an overlay covers the change), the
// brush becomes draggable, its hint hand shows and coins fly from the bowl. Like the
// developer bottle, it goes on by itself once it has touched the bowl.
#pragma once

#include "activities/colour/BowlBottle.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

class Mixer_Controller : public BowlBottle {
 public:
  // Objects whose own tweens play while mixing; the brush is shown, stirs, and is then
  // handed to the player.
  engine::Ref<engine::GameObject> brush;
  engine::Ref<engine::GameObject> mixer;
  engine::Ref<engine::GameObject> mixeromplete;
  engine::Ref<engine::GameObject> color;
  engine::Ref<engine::GameObject> brushcolor;
  // The overlay shown while the view changes, and the character it reveals.
  engine::Ref<engine::GameObject> SceneChange;
  engine::Ref<engine::GameObject> _character;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::ParticleSystem> hit;
  // This bottle's hint hand, and the brush's.
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> hand2;

  void fields(engine::Fields& f) override;

 protected:
  engine::Routine Step(engine::Ref<engine::GameObject> bowl) override;
};
