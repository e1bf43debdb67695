// The bite marks of the eating prop: a tap inside the food's rectangle plays the eating
// sound and leaves a copy of the scene's "DepthMask" object at the tap.
#pragma once

class FinalScene {
 public:
  void AddMask(float x, float y);
};
