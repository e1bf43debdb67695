// A spinner: turns its object clockwise at `multiple` degrees per second.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class Z : public engine::Behaviour {
 public:
  // Current angle in degrees.
  float speed = 0;
  // Degrees per second.
  float multiple = 200;

  void fields(engine::Fields& f) override;

 protected:
  void Update() override;
};
