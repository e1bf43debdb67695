// A jelly wobble for coins (the level-complete coins get it at run time): a quick squash,
// then a wobble that goes on for ever.
#pragma once

#include "engine/Behaviour.h"

class jellyeffect : public engine::Behaviour {
 public:
  void methods(engine::Methods& m) override { m("scaleeffect", &jellyeffect::scaleeffect); }

  // The second, endless wobble; reached as the first tween's completion call.
  void scaleeffect();

 protected:
  void Start() override;
};
