// Switching a tool's tip on and off with the finger.
#include "levelkit/ToolTipWhileHeld.h"

#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/physics/Collider2D.h"

SALON_COMPONENT(ToolTipWhileHeld);

void ToolTipWhileHeld::fields(engine::Fields& f) {
  f("tip", tip);
}

void ToolTipWhileHeld::OnMouseDown() {
  required(tip, "tip").setEnabled(true);
}

void ToolTipWhileHeld::OnMouseUp() {
  required(tip, "tip").setEnabled(false);
}
