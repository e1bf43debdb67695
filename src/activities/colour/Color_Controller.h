// The tip of the colour brush: every mask spot it passes shows the new colour there (and
// counts once); on the 161st spot the whole hair takes the colour, the brush and the bowl
// slide away, sparkles burst, the next button shows and coins fly from that spot.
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

class Color_Controller : public engine::Behaviour {
 public:
  // Spots to paint before the colour is done.
  static constexpr int kSpotsToColour = 161;

  // The draggable brush that carries this tip, and the bowl beside it.
  engine::Ref<engine::GameObject> _parentObject;
  engine::Ref<engine::GameObject> bowel;
  // The uncoloured hair, drawn outside the painted spots; hidden when the colour is done.
  engine::Ref<engine::GameObject> maskhair;
  int _colorCount = 0;
  engine::Ref<engine::AudioSource> audio;
  // Completion effects: at least two.
  std::vector<engine::Ref<engine::ParticleSystem>> hit;
  engine::Ref<engine::GameObject> nextbtn;
  engine::Ref<engine::GameObject> hand;

  // Coins fly from `position`.
  void GiveCoin(engine::Transform& position);

  void fields(engine::Fields& f) override;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Complete(engine::GameObject& spot);
};
