// A pressable UI item. While pressed (and the pointer is still over it) it shrinks to 0.9 of
// its size about its pivot; a release over it fires onClick: each scene-file call in order,
// then the listeners added from code. A non-interactable button is dimmed and ignores the
// pointer. A drag that starts on a button inside a scroll view turns into a scroll: the press
// is cancelled and the scroll view takes the drag.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {

class ScrollView;

class Button : public Behaviour {
 public:
  static constexpr float kPressedScale = 0.9f;
  // Canvas pixels the pointer may wander before a press inside a scroll view becomes a scroll.
  static constexpr float kScrollSlop = 24.f;

  bool interactable = true;
  std::vector<Call> onClick;

  void fields(Fields& f) override;
  void methods(Methods& m) override;

  void setInteractable(bool value);
  bool isInteractable() const { return interactable; }
  // Fires onClick as a release over the button would.
  void click();
  void addListener(std::function<void()> listener);
  void removeAllListeners() { listeners_.clear(); }

  bool pressed() const { return pressed_; }
  // What the UI system draws: the press feedback scale and whether the button is dimmed.
  float feedbackScale() const { return pressed_ && over_ ? kPressedScale : 1.f; }
  bool dimmed() const { return !interactable; }

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  ScrollView* scrollViewAbove() const;

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
  bool over_ = false;
  Ref<ScrollView> handedTo_;  // the scroll view that took this press's drag
};

}  // namespace engine
