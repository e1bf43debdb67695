// Anchored layout fields and the position shared with the Transform.
#include "engine/ui/UiRect.h"

#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

SALON_COMPONENT(UiRect);

void UiRect::fields(Fields& f) {
  // A copy (Instantiate) of a live object starts from where the original is now, not where it
  // was loaded.
  if (f.mode() == Fields::Mode::Collect && awake_) anchoredPosition_ = anchoredPosition();
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("pivot", pivot);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta);
}

Vec2 UiRect::anchoredPosition() const {
  return transform().localPosition().xy();
}

void UiRect::setAnchoredPosition(Vec2 p) {
  Vec3 local = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, local.z});
  anchoredPosition_ = p;
}

void UiRect::Awake() {
  awake_ = true;
  setAnchoredPosition(anchoredPosition_);
}

Vec2 UiRect::screenCenter() const {
  return Screen::canvasToScreen(canvasCenter());
}

}  // namespace engine
