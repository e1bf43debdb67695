// The developer bottle: brought to the bowl, it settles over it, tips and pours (drops, a
// gurgle, the cream in the bowl growing), goes back upright and brings out the colour bottle,
// and coins fly from the bowl. The pouring goes on by itself once the bottle has touched the
// bowl; the bottle is not draggable again.
#pragma once

#include "activities/colour/BowlBottle.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

class Developer_Controller : public BowlBottle {
 public:
  // Local position of the bottle while it pours over the bowl.
  engine::Vec2 itempo;
  engine::Ref<engine::ParticleSystem> drop;
  // The cream that grows in the bowl, to a uniform scale of `mixervalue`.
  engine::Ref<engine::GameObject> mixer;
  engine::Ref<engine::GameObject> ColorBottle;
  float mixervalue = 1;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::ParticleSystem> hit;
  engine::Ref<engine::GameObject> hand;

  void fields(engine::Fields& f) override;

 protected:
  engine::Routine Step(engine::Ref<engine::GameObject> bowl) override;
};
