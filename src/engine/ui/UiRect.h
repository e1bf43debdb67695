// The anchored layout of a UI item, in canvas pixels (1920x1080 reference, y up):
// - anchorMin/anchorMax: the corners of the anchor box, as fractions of the parent's rect;
// - sizeDelta: the item's size minus the anchor box's size (its size when the anchors meet);
// - pivot: the point of the item that its position refers to, and that it scales and turns
//   about (fractions of its own rect);
// - anchoredPosition: the pivot's offset from the anchor reference point.
//
// The Transform and the layout share one state: the Transform's local x-y IS the anchored
// position (in canvas pixels). The scene file's anchoredPosition is written into the
// Transform when the item wakes; afterwards setAnchoredPosition and a tween of the
// Transform's local position move the item alike. The Transform's local scale and z rotation
// scale and turn the item (and its children) about its pivot. An object under a canvas with
// no UiRect takes its parent's rect, offset, scaled and turned by its Transform.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  void fields(Fields& f) override;

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // ---- results of the last layout (UiSystem::layout) ----
  // The item's own frame (origin at its pivot, canvas pixels) to canvas pixels.
  const Affine2& canvasMatrix() const { return matrix_; }
  // The item's rectangle in its own frame: lower-left corner and size.
  Vec2 rectMin() const { return rectMin_; }
  Vec2 rectSize() const { return rectSize_; }
  // The centre of the item in canvas pixels.
  Vec2 canvasCenter() const { return matrix_.apply(rectMin_ + rectSize_ / 2); }
  // The centre of the item in window pixels.
  Vec2 screenCenter() const;

 protected:
  void Awake() override;

 private:
  friend class UiSystem;
  Vec2 anchoredPosition_;  // the scene file's value, and the value a copy starts from
  // Whether the position lives on the transform yet: a template's objects never wake, so a
  // copy of one (a day tile of the calendar) starts from the file's value, not from zero.
  bool awake_ = false;
  Affine2 matrix_;
  Vec2 rectMin_, rectSize_;
};

}  // namespace engine
