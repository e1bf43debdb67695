// A hint arrow that bobs up and down for ever.
#pragma once

#include "engine/Behaviour.h"

class DownArrowEffect : public engine::Behaviour {
 protected:
  void Start() override;
};
