// A tool's working tip works only while a finger holds the tool. When the tool is let go it
// springs back to the tray in one move, and the physics sweeps that move like a drag: a live
// tip would paint a streak of the new look along the way back (and could even finish the
// tool). The tip's trigger is switched on at touch-down and off at release, before the
// physics of that frame runs.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Collider2D;
}

class ToolTipWhileHeld : public engine::Behaviour {
 public:
  // The tip's trigger; the scene starts it switched off.
  engine::Ref<engine::Collider2D> tip;

  void fields(engine::Fields& f) override;

 protected:
  void OnMouseDown() override;
  void OnMouseUp() override;
};
