// The character's head sways slowly between -1 and +1 degree while the facial goes on.
#pragma once

#include "engine/Behaviour.h"

class headEffect : public engine::Behaviour {
 protected:
  void Start() override;
};
