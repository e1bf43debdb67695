// Taps on the eating prop.
#include "interaction/EatScript.h"

#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"

// Bites first at the press's world position, then raises ActionDownEvent, which an exception from
// AddMask would skip.
SALON_COMPONENT(EatScript);

void EatScript::OnMouseDown() {
  engine::Vec2 w = engine::Screen::screenToWorld(engine::Input::mousePosition());
  fsScript.AddMask(w.x, w.y);
  ActionDownEvent.raise();
}
