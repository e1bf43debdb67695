// Drag to scroll: the content item moves with the pointer along the allowed axes and stays
// covering the view (a content smaller than the view rests at its upper-left), then glides on
// and slows down after release. The view cuts its content to its own rectangle. A disabled
// scroll view ignores the pointer, as the lists do while an item is dragged out of them.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {

class UiRect;

class ScrollView : public Behaviour {
 public:
  Ref<UiRect> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second

  void fields(Fields& f) override;

  // Moves the content so that `item` (inside it) sits as near the middle of the view as the
  // content allows.
  void scrollTo(const Transform& item);
  void scrollTo(const GameObject& item);

  // Pointer drags; the scroll view's own pointer callbacks use these, and a button inside it
  // hands its drag over through them. Deltas are canvas pixels.
  void beginDrag();
  void dragBy(Vec2 canvasDelta);
  void endDrag();
  bool dragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;
  void Update() override;

 private:
  // Moves the content by `delta` in the view's frame along the allowed axes, keeping it over
  // the view; returns the part of the move that the edges stopped.
  Vec2 moveContent(Vec2 viewDelta);

  bool dragging_ = false;
  Vec2 velocity_;  // view-frame units per second
  Vec2 dragSinceFrame_;
};

}  // namespace engine
