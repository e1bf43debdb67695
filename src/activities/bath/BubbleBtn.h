// One bath bubble. It floats away by itself 8 seconds after it appears; tapped, it pops: it
// shows the pop picture, hides the pictures of its children (its shine, a coin inside), stops
// drifting, plays its pop sound and sparkle, and is gone a second later. A coin bubble also
// sends a coin and a skill star to the bars. A popped bubble ignores further taps, so a coin
// bubble pays once.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

class BubbleBtn : public engine::Behaviour {
 public:
  // Started by the bubble's tap control; which one a template uses is scene data.
  engine::Routine OnClickSimpleBubble();
  engine::Routine OnClickCoinBubble();
  void DestroyObj();

  bool popped() const { return popped_; }

  void fields(engine::Fields& f) override {}
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  engine::Routine pop(bool coin);
  bool popped_ = false;
};
