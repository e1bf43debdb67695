// Button presses, feedback, clicks and hand-over of drags to a scroll view.
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns pointer events into clicks, or into scrolling when the button sits inside a scroll view. A
// press sets pressed_ and over_, a drag updates over_ or gives the gesture to the scroll view, and
// the release clicks only if the press is still held and over the button. Once handedTo_ is set,
// later drags and the release go to that view.
SALON_COMPONENT(Button);

void Button::fields(Fields& f) {
  f("interactable", interactable);
  f("onClick", onClick);
}

void Button::methods(Methods& m) {
  m("setInteractable", &Button::setInteractable);
  m("click", &Button::click);
}

void Button::setInteractable(bool value) {
  interactable = value;
  // Drops a press in progress, so its release will not click.
  if (!value) pressed_ = over_ = false;
}

void Button::addListener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void Button::click() {
  // A call may destroy this button or change the list; walk copies.
  std::vector<Call> calls = onClick;
  for (const Call& c : calls) c.send();
  auto listeners = listeners_;
  for (auto& l : listeners) gameObject().runtime().guarded(*this, "onClick", l);
}

// Finds the nearest enabled scroll view among the ancestors; a disabled one is passed over and the
// search goes on upwards.
ScrollView* Button::scrollViewAbove() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().getComponent<ScrollView>(); s && s->isActiveAndEnabled())
      return s;
  return nullptr;
}

void Button::OnPointerDown(const PointerEvent&) {
  handedTo_.reset();
  pressed_ = over_ = interactable;
}

void Button::OnDrag(const PointerEvent& e) {
  if (ScrollView* s = handedTo_.get()) {
    s->dragBy(e.canvasDelta);
    return;
  }
  if (ScrollView* s = scrollViewAbove()) {
    Vec2 moved = e.canvasPosition - Screen::screenToCanvas(e.pressPosition);
    // Measured from the press point, not per event. A move of 30 canvas pixels passes the limit of
    // 24 and is handed over whole, so the content catches up with the pointer. pressed_ is not
    // asked, so a dimmed button can start a scroll too.
    if (moved.length() > kScrollSlop) {
      pressed_ = over_ = false;
      handedTo_ = s;
      // Must come before dragBy(), which ignores movement outside a drag.
      s->beginDrag();
      s->dragBy(moved);
      return;
    }
  }
  if (pressed_)
    if (auto* ui = gameObject().runtime().system<UiSystem>())
      over_ = ui->isOver(gameObject(), e.position);
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (ScrollView* s = handedTo_.get()) {
    handedTo_.reset();
    s->endDrag();
    return;
  }
  if (!pressed_) return;
  // Cleared before click(), whose calls may destroy this button.
  pressed_ = over_ = false;
  auto* ui = gameObject().runtime().system<UiSystem>();
  if (interactable && ui && ui->isOver(gameObject(), e.position)) click();
}

void Button::OnDisable() {
  // A press cut off by disabling must not click if the button is enabled again before the release.
  pressed_ = over_ = false;
  handedTo_.reset();
}

}  // namespace engine
