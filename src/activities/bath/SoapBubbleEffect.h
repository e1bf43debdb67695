// A soap bubble that grows in with a bounce when it appears: from the scale the scene gives
// it to full size in one second.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class SoapBubbleEffect : public engine::Behaviour {
 public:
  void fields(engine::Fields& f) override {}

 protected:
  void Start() override;
};
