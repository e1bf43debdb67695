// Pop-ups that the back key closes.
#include "shell/ClosesOnBack.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

SALON_COMPONENT(ClosesOnBack);

void ClosesOnBack::fields(engine::Fields& f) {
  f("closeButton", closeButton);
  f("onBack", onBack);
}

bool ClosesOnBack::shown() const {
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  // Pop-ups that scale in and out count as closed at (or near) no size.
  for (const engine::Transform* t = &gameObject().transform(); t; t = t->parent()) {
    const engine::Vec3 s = t->localScale();
    if (std::abs(s.x) < 0.01f || std::abs(s.y) < 0.01f) return false;
  }
  return true;
}

int ClosesOnBack::canvasOrder() const {
  const auto* canvas = gameObject().getComponentInParent<engine::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

bool ClosesOnBack::closeTopmost() {
  ClosesOnBack* top = nullptr;
  for (ClosesOnBack* c : engine::Runtime::current().findObjectsOfType<ClosesOnBack>()) {
    if (!c->shown()) continue;
    if (!top || c->canvasOrder() >= top->canvasOrder()) top = c;
  }
  if (!top) return false;
  // The calls may destroy the pop-up; keep what they need first.
  engine::Ref<engine::Button> button = top->closeButton;
  const std::vector<engine::Call> calls = top->onBack;
  if (engine::Button* b = button.get()) b->click();
  for (const engine::Call& call : calls) call.send();
  return true;
}
