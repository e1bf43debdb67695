// The colour bottle while its cap is still on: it cannot be picked up yet, but a child who
// pulls at it is answered with a little wiggle of the bottle and its cap and a sound, so the
// tap is not lost (the hint hand on the cap says what to do). Sits on its own object with a
// box over the bottle's body; once the bottle's own box is switched on (the cap is off) this
// box goes off for good, so it never takes a press from the bottle's drag.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace engine

class CappedBottle : public engine::Behaviour {
 public:
  // The bottle's own box, switched on when the cap comes off.
  engine::Ref<engine::Collider2D> grab;
  // What wiggles: the bottle and its cap.
  std::vector<engine::Ref<engine::GameObject>> wiggled;
  engine::Ref<engine::AudioSource> sound;

  void fields(engine::Fields& f) override;

 protected:
  void Update() override;
  void OnMouseDown() override;

 private:
  double wiggleUntil_ = 0;
};
