// A sprite that blinks at irregular moments: hidden and shown in turn, each for a random
// time under a second, for as long as its object is active.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

class BlinkEffect : public engine::Behaviour {
 public:
  float time = 0;  // the wait drawn for the current phase

  void fields(engine::Fields& f) override { f("time", time); }
  void methods(engine::Methods& m) override { m("Blink", &BlinkEffect::Blink); }

  engine::Routine Blink();

 protected:
  void Start() override;
};
