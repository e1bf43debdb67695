// Event callbacks of behaviours, each inside the failure boundary.
#include "engine/Dispatch.h"

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace engine {

// The callbacks are protected in Behaviour, which names Dispatch a friend; input and physics code
// can reach them only this way. The behaviour must already belong to an object, because the
// runtime is found through it. The virtual call sits inside the lambda so that it runs within
// guarded, and the string names the callback there.
void Dispatch::mouseDown(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseDown", [&] { b.OnMouseDown(); });
}
void Dispatch::mouseDrag(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseDrag", [&] { b.OnMouseDrag(); });
}
void Dispatch::mouseUp(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseUp", [&] { b.OnMouseUp(); });
}
void Dispatch::pointerDown(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnPointerDown", [&] { b.OnPointerDown(e); });
}
void Dispatch::pointerUp(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnPointerUp", [&] { b.OnPointerUp(e); });
}
void Dispatch::drag(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnDrag", [&] { b.OnDrag(e); });
}
// `b` receives the event and `other` is the collider it met, passed as non-const so a handler may
// change it.
void Dispatch::triggerEnter2D(Behaviour& b, Collider2D& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerEnter2D", [&] { b.OnTriggerEnter2D(other); });
}
void Dispatch::triggerExit2D(Behaviour& b, Collider2D& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerExit2D", [&] { b.OnTriggerExit2D(other); });
}
void Dispatch::triggerEnter(Behaviour& b, Collider& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(other); });
}

}  // namespace engine
