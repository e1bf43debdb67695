// Scrolling by drag, edge limits and the glide after release.
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "platform/Log.h"

namespace engine {

// Moves the content under the pointer, holds it to the view's edges and lets it glide on after
// release. Pointer events and a Button that hands over its drag both go through beginDrag(),
// dragBy() and endDrag(). Update() turns the movement gathered in dragSinceFrame_ into velocity_
// and later spends that as the glide. Drags, glides and scrollTo() all move the content through
// moveContent(), which applies the limits.
SALON_COMPONENT(ScrollView);

void ScrollView::fields(Fields& f) {
  f("content", content);
  f("horizontal", horizontal);
  f("vertical", vertical);
  f("inertia", inertia);
  f("decelerationRate", decelerationRate);
}

void ScrollView::beginDrag() {
  if (!isActiveAndEnabled()) return;
  dragging_ = true;
  // Pressing the view stops a glide that is still running.
  velocity_ = {};
  dragSinceFrame_ = {};
}

void ScrollView::dragBy(Vec2 canvasDelta) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  auto* ui = gameObject().runtime().system<UiSystem>();
  UiRect* view = gameObject().getComponent<UiRect>();
  if (!ui || !view) return;
  ui->layout();
  // Only the linear part applies to a movement: in a view drawn at scale 2, 10 canvas pixels
  // become 5 view units.
  Vec2 d = view->canvasMatrix().inverse().applyVector(canvasDelta);
  moveContent(d);
  dragSinceFrame_ = dragSinceFrame_ + d;
}

void ScrollView::endDrag() {
  // velocity_ is left alone, as the glide starts from it.
  dragging_ = false;
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  beginDrag();
}
void ScrollView::OnDrag(const PointerEvent& e) {
  dragBy(e.canvasDelta);
}
void ScrollView::OnPointerUp(const PointerEvent&) {
  endDrag();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::Update() {
  // Scrolling follows the finger in real time, whatever the game's time scale.
  float dt = gameObject().runtime().unscaledDeltaTime();
  // Also guards the division by dt below.
  if (dt <= 0) return;
  if (dragging_) {
    Vec2 now = dragSinceFrame_ / dt;
    // Blends towards the latest speed, by a sixth at 60 frames a second and fully from 0.1 s up. A
    // finger that rests before release brings the speed down, so little glide follows.
    velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * 10);
    dragSinceFrame_ = {};
    return;
  }
  if (!inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
  // decelerationRate is the share of speed left after one second, whatever the frame rate: at
  // 0.25, half a second leaves half.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone would never reach zero, so the glide is cut off below 1 unit a second.
  if (velocity_.length() < 1) {
    velocity_ = {};
    return;
  }
  Vec2 stopped = moveContent(velocity_ * dt);
  // A correction means the content met an edge; that axis stops while the other may glide on.
  if (stopped.x != 0) velocity_.x = 0;
  if (stopped.y != 0) velocity_.y = 0;
}

// Moves first, then measures the content and pulls it back inside. Returns that correction in view
// units, zero if no edge was met.
Vec2 ScrollView::moveContent(Vec2 viewDelta) {
  auto* ui = gameObject().runtime().system<UiSystem>();
  UiRect* view = gameObject().getComponent<UiRect>();
  UiRect* c = content.get();
  if (!ui || !view || !c) return {};
  if (!horizontal) viewDelta.x = 0;
  if (!vertical) viewDelta.y = 0;
  // The content's position is in its parent's frame: undo the content's own turn and scale
  // from its matrix to find how that frame maps to the canvas.
  Vec3 rot = c->transform().localEulerAngles(), scale = c->transform().localScale();
  Affine2 parentLinear = c->canvasMatrix() * Affine2::trs({}, rot.z, {scale.x, scale.y}).inverse();
  Affine2 viewToParent = parentLinear.inverse() * view->canvasMatrix();
  auto shift = [&](Vec2 d) {
    if (d.x == 0 && d.y == 0) return;
    c->setAnchoredPosition(c->anchoredPosition() + viewToParent.applyVector(d));
    // The bounds measured next must reflect the new position.
    ui->layout();
  };
  shift(viewDelta);
  Rect b;
  if (!ui->boundsIn(*view, c->transform(), b)) return {};
  Vec2 vmin = view->rectMin(), vsize = view->rectSize();
  Vec2 fix;
  if (horizontal) {
    // Content narrower than the view sticks to the left edge. In a view from 0 to 300, content 500
    // wide at x = -250 ends at 250, so it is moved right by 50.
    if (b.w <= vsize.x || b.x > vmin.x)
      fix.x = vmin.x - b.x;
    else if (b.x + b.w < vmin.x + vsize.x)
      fix.x = vmin.x + vsize.x - (b.x + b.w);
  }
  if (vertical) {
    float top = vmin.y + vsize.y;
    // y runs upwards here, so short content hangs from the top edge.
    if (b.h <= vsize.y || b.y + b.h < top)
      fix.y = top - (b.y + b.h);
    else if (b.y > vmin.y)
      fix.y = vmin.y - b.y;
  }
  const float eps = 1e-3f;
  // Rounding noise must not pass for an edge hit, which would stop the glide.
  if (std::abs(fix.x) < eps) fix.x = 0;
  if (std::abs(fix.y) < eps) fix.y = 0;
  shift(fix);
  return fix;
}

void ScrollView::scrollTo(const GameObject& item) {
  scrollTo(item.transform());
}

// Brings the item's centre to the middle of the view as far as the edge limits and the enabled
// axes allow.
void ScrollView::scrollTo(const Transform& item) {
  auto* ui = gameObject().runtime().system<UiSystem>();
  UiRect* view = gameObject().getComponent<UiRect>();
  if (!ui || !view) return;
  ui->layout();
  const UiRect* r = item.gameObject().getComponent<UiRect>();
  if (!r) {
    platform::log::error("ScrollView.scrollTo: {} has no UiRect", item.gameObject().path());
    return;
  }
  Vec2 at = view->canvasMatrix().inverse().apply(r->canvasCenter());
  Vec2 middle = view->rectMin() + view->rectSize() / 2;
  // A glide left running would carry the item away again.
  velocity_ = {};
  moveContent(middle - at);
}

}  // namespace engine
