// A tool's working sound that plays once each time its object is switched on and then
// switches the object off again, so the next counted contact (which switches it on) plays it
// afresh: sweeping a tool over the hair snips, sizzles or curls, and stops with the tool.
#pragma once

#include "engine/Behaviour.h"

class WorkingSound : public engine::Behaviour {
 protected:
  void Update() override;
};
