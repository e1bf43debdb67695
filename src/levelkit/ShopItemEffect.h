// A jelly wobble for shop items: a first squash after a random pause, then a slower wobble
// that goes on for ever, each item starting at its own moment.
#pragma once

#include "engine/Behaviour.h"

class ShopItemEffect : public engine::Behaviour {
 public:
  void methods(engine::Methods& m) override { m("scaleeffect", &ShopItemEffect::scaleeffect); }

  // The second, endless wobble; reached as the first tween's completion call.
  void scaleeffect();

 protected:
  void Start() override;
};
