// Pointer and key input: the first touch (or the mouse on the desktop) and the back key
// (Escape on the desktop, the Android back button). The app pushes raw events into a queue;
// at the input phase of each frame they are delivered, in the order they came:
// - On a press, the UI is asked first (engine::uiHitTester()). A UI hit gets OnPointerDown,
//   then OnDrag on every move while held, then OnPointerUp on release, all sent to the object
//   pressed; the world gets nothing. The receiver is the hit object when it has behaviours,
//   else its nearest ancestor that has some.
// - Otherwise the enabled collider under the pointer (BoxCollider2D or BoxCollider, a trigger
//   too) whose object is drawn on top is pressed: its object's behaviours get OnMouseDown,
//   OnMouseDrag on every frame while held (moving or not, not on the frame of the press or of
//   the release), and OnMouseUp on release. Drawn on top: the highest DrawRank (Sorting.h:
//   sorting layer, then order in layer, then hierarchy order, the later on top), the rule the
//   renderer draws by; depth (z) plays no part, and a BoxCollider is tested by its x-y box.
// Callbacks go to the enabled behaviours of active objects, through the failure boundary.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/HierarchyOrder.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/System.h"

union SDL_Event;

namespace engine {

class GameObject;

enum class PointerAction { Down, Move, Up };
enum class Key { Back };

class Input final : public System {
 public:
  explicit Input(Runtime& rt);
  ~Input() override;

  // ---- feeding (the app, scripted play, tests) ----
  void pushPointer(PointerAction action, Vec2 windowPixel);
  void pushKey(Key key, bool down);
  // Turns an SDL mouse, first-finger or back-key event into queued events; returns whether it
  // was one of those. Mouse events that SDL makes up from touches are skipped (the finger
  // events already carry them).
  bool pushSdlEvent(const SDL_Event& event);

  // ---- reading, in Update (on the input of the current runtime) ----
  // Window pixels (origin top-left, y down), as Screen::screenToWorld takes them.
  static Vec2 mousePosition();
  static Vec2 mouseWorldPosition();
  static bool pointerHeld();
  // Button 0 is the pointer; there is no other button.
  static bool getMouseButton(int button = 0);
  static bool getMouseButtonDown(int button = 0);
  static bool getMouseButtonUp(int button = 0);
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);

  // The input system of the current runtime; throws when there is none.
  static Input& current();

  Vec2 position() const { return position_; }
  bool held() const { return held_; }
  bool pressedThisFrame() const { return downThisFrame_; }
  bool releasedThisFrame() const { return upThisFrame_; }
  bool keyHeld(Key) const { return backHeld_; }
  bool keyDownThisFrame(Key) const { return backDown_; }
  bool keyUpThisFrame(Key) const { return backUp_; }
  // What the pointer pressed: a UI receiver or a world object (null when neither).
  GameObject* pressedUi() const;
  GameObject* pressedWorld() const;

  // The object of the collider drawn on top under a window pixel (see above), or null.
  GameObject* worldObjectAt(Vec2 windowPixel) const;

  void onPhase(Phase phase) override;
  void onSceneUnload() override;
  void onPause(bool paused) override;

 private:
  struct Queued {
    enum class Kind : std::uint8_t { Pointer, Key } kind;
    PointerAction action;
    bool down;
    Vec2 pixel;
  };

  void press(Vec2 pixel);
  void move(Vec2 pixel);
  void release(Vec2 pixel);
  PointerEvent makeEvent(Vec2 pixel, Vec2 previous) const;
  static GameObject* uiReceiver(GameObject* hit);

  std::vector<Queued> queue_;
  std::vector<Queued> processing_;
  Vec2 position_{};
  Vec2 pressPosition_{};
  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  bool backHeld_ = false;
  bool backDown_ = false;
  bool backUp_ = false;
  Ref<GameObject> pressedUi_;
  Ref<GameObject> pressedWorld_;
  std::int64_t fingerId_ = -1;  // the touch that drives the pointer, -1 for none
  // Rebuilt when two shapes under the pointer must be ranked; kept for its storage.
  mutable HierarchyOrder order_;
};

}  // namespace engine
