// The eating prop: a tap on it takes a bite where the finger touched (see FinalScene).
#pragma once

#include "engine/Behaviour.h"
#include "interaction/Drag.h"
#include "interaction/FinalScene.h"

class EatScript : public engine::Behaviour {
 public:
  Drag::Callback ActionDownEvent;
  Drag::Callback ActionMoveEvent;  // never raised: the prop is tapped, not dragged
  Drag::Callback ActionUpEvent;    // never raised
  FinalScene fsScript;

 protected:
  void OnMouseDown() override;
};
