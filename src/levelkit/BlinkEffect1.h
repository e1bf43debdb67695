// The character's blinking eyes: the open-eye picture with the lower eyeliner, and the
// closed-eye picture, shown in turn for random times under a second; never both at once.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

class BlinkEffect1 : public engine::Behaviour {
 public:
  float time = 0;                                  // the wait drawn for the current phase
  engine::Ref<engine::GameObject> effect1;         // eyes open
  engine::Ref<engine::GameObject> effect2;         // eyes closed
  engine::Ref<engine::GameObject> bottomeyeliner;  // hidden while the eyes are closed

  void fields(engine::Fields& f) override {
    f("time", time);
    f("effect1", effect1);
    f("effect2", effect2);
    f("bottomeyeliner", bottomeyeliner);
  }
  void methods(engine::Methods& m) override { m("Blink", &BlinkEffect1::Blink); }

  engine::Routine Blink();

 protected:
  void Start() override;
};
