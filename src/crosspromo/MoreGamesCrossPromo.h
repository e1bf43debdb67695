// A more-games object that starts hidden: it hides itself as soon as it starts.
#pragma once

#include "engine/Behaviour.h"

class MoreGamesCrossPromo : public engine::Behaviour {
 protected:
  void Start() override;
};
