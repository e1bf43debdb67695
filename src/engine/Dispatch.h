// Delivers the event callbacks of behaviours (pointer, trigger) inside the runtime's failure
// boundary; used by the input and physics systems.
#pragma once

namespace engine {

class Behaviour;
class Collider;
class Collider2D;
struct PointerEvent;

// Delivers the event callbacks of behaviours inside the failure boundary; used by the input
// and physics systems.
struct Dispatch {
  static void mouseDown(Behaviour& b);
  static void mouseDrag(Behaviour& b);
  static void mouseUp(Behaviour& b);
  static void pointerDown(Behaviour& b, const PointerEvent& e);
  static void pointerUp(Behaviour& b, const PointerEvent& e);
  static void drag(Behaviour& b, const PointerEvent& e);
  static void triggerEnter2D(Behaviour& b, Collider2D& other);
  static void triggerExit2D(Behaviour& b, Collider2D& other);
  static void triggerEnter(Behaviour& b, Collider& other);
};

}  // namespace engine
