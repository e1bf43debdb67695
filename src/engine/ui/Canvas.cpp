// Canvas registration with the UI system.
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Keeps a canvas listed with the UI system just while it is enabled; in a runtime without that
// system both steps do nothing.
SALON_COMPONENT(Canvas);

void Canvas::OnEnable() {
  if (auto* ui = gameObject().runtime().system<UiSystem>()) ui->add(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = gameObject().runtime().system<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
