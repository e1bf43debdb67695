// Pointer and back-key input: the event queue, UI-first hit testing and delivery.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Dispatch.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sorting.h"
#include "engine/UiHit.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Turns raw mouse, touch and back-key events into per-frame state and callbacks on game objects.
// Pushing only appends to a queue; the input phase swaps the queue out and replays it in order. A
// press picks at most one target: the capture, a UI receiver or a world object. Later moves and
// the release go by that choice, not by a new hit test. The per-frame flags are reset as the phase
// starts, so code that polls them afterwards sees what this frame brought.
SALON_SYSTEM(Input);

namespace {

thread_local Input* gInput = nullptr;

// The callback goes to every enabled behaviour of an active object; a callback may add
// components, so the list is walked by index.
template <class F>
void eachBehaviour(GameObject& object, F&& fn) {
  const auto& list = object.components();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Enabled state is tested just before each call, so a behaviour switched off by an earlier
    // one's callback is skipped.
    auto* b = dynamic_cast<Behaviour*>(list[i].get());
    if (b && b->isActiveAndEnabled()) fn(*b);
  }
}

// Disabled behaviours count here too, unlike in eachBehaviour.
bool hasBehaviour(const GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<const Behaviour*>(c.get())) return true;
  return false;
}

}  // namespace

Input::Input(Runtime& rt) : System(rt) {
  // The two vectors trade places every frame, so both get room up front.
  queue_.reserve(64);
  processing_.reserve(64);
  gInput = this;
}

Input::~Input() {
  // A newer Input on this thread may have taken the pointer over; only its own entry is cleared.
  if (gInput == this) gInput = nullptr;
}

Input& Input::current() {
  Runtime& rt = Runtime::current();
  // The cached pointer serves only while it belongs to the current runtime; otherwise the system
  // is looked up there.
  if (gInput && &gInput->runtime() == &rt) return *gInput;
  if (Input* found = rt.system<Input>()) return *found;
  throw std::logic_error("the runtime has no input system");
}

void Input::pushPointer(PointerAction action, Vec2 windowPixel) {
  queue_.push_back({Queued::Kind::Pointer, action, false, windowPixel});
}

void Input::pushKey(Key, bool down) {
  // The action and the pixel are fillers that delivery does not read for a key.
  queue_.push_back({Queued::Kind::Key, PointerAction::Move, down, {}});
}

bool Input::pushSdlEvent(const SDL_Event& e) {
  auto fingerPixel = [](float nx, float ny) {
    // SDL gives finger positions as fractions of the window: 0.5 across a window 800 pixels wide
    // becomes 400.
    return Vec2{nx * static_cast<float>(Screen::width()),
                ny * static_cast<float>(Screen::height())};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      pushPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      pushPointer(PointerAction::Move,
                  {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_FINGERDOWN:
      // Only the first finger drives the pointer; others are ignored until it lifts.
      if (fingerId_ != -1) return false;
      fingerId_ = static_cast<std::int64_t>(e.tfinger.fingerId);
      pushPointer(PointerAction::Down, fingerPixel(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      // With no finger tracked the id is -1, so moves of the ignored fingers stop here.
      if (static_cast<std::int64_t>(e.tfinger.fingerId) != fingerId_) return false;
      pushPointer(PointerAction::Move, fingerPixel(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (static_cast<std::int64_t>(e.tfinger.fingerId) != fingerId_) return false;
      fingerId_ = -1;
      pushPointer(PointerAction::Up, fingerPixel(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      // Auto-repeat counts as handled but queues nothing, so one long hold is one press.
      if (e.key.repeat) return true;
      pushKey(Key::Back, e.type == SDL_KEYDOWN);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- reading

Vec2 Input::mousePosition() {
  return current().position_;
}
Vec2 Input::mouseWorldPosition() {
  return Screen::screenToWorld(current().position_);
}
bool Input::pointerHeld() {
  return current().held_;
}
bool Input::getMouseButton(int button) {
  return button == 0 && current().held_;
}
bool Input::getMouseButtonDown(int button) {
  return button == 0 && current().downThisFrame_;
}
bool Input::getMouseButtonUp(int button) {
  return button == 0 && current().upThisFrame_;
}
bool Input::getKey(Key key) {
  return current().keyHeld(key);
}
bool Input::getKeyDown(Key key) {
  return current().keyDownThisFrame(key);
}
bool Input::getKeyUp(Key key) {
  return current().keyUpThisFrame(key);
}

GameObject* Input::pressedUi() const {
  return pressedUi_.get();
}
GameObject* Input::pressedWorld() const {
  return pressedWorld_.get();
}

// ---------------------------------------------------------------- delivery

void Input::onPhase(Phase phase) {
  if (phase != Phase::Input) return;
  // A press and a release delivered in the same frame set both flags, though held_ ends false.
  downThisFrame_ = upThisFrame_ = false;
  backDown_ = backUp_ = false;
  // Callbacks may push more events; those wait for the next frame.
  processing_.swap(queue_);
  for (const Queued& q : processing_) {
    if (q.kind == Queued::Kind::Key) {
      // While the capture takes the back key, releases are swallowed and the polled key state
      // stays untouched.
      if (capture_ && capture_->takesBack()) {
        if (q.down) capture_->back();
        continue;
      }
      // Only a change of state raises a flag: a second down without an up between them leaves
      // backDown_ false.
      if (q.down && !backHeld_) backDown_ = true;
      if (!q.down && backHeld_) backUp_ = true;
      backHeld_ = q.down;
      continue;
    }
    switch (q.action) {
      case PointerAction::Down:
        if (held_) release(position_);  // a lost release: close the old press first
        if (captured_) capture_->pointer(PointerAction::Up, q.pixel);
        // Decided once per press; moves and the release follow captured_ until the pointer lifts.
        captured_ = capture_ && capture_->takesPress(q.pixel);
        if (captured_)
          capture_->pointer(PointerAction::Down, q.pixel);
        else
          press(q.pixel);
        break;
      case PointerAction::Move:
        if (captured_)
          capture_->pointer(PointerAction::Move, q.pixel);
        else
          move(q.pixel);
        break;
      case PointerAction::Up:
        if (captured_) {
          captured_ = false;
          capture_->pointer(PointerAction::Up, q.pixel);
        } else if (held_) {
          release(q.pixel);
        }
        break;
    }
  }
  // Without this the next swap would hand the delivered events back to the queue and replay them.
  processing_.clear();
  if (held_ && !downThisFrame_)
    if (GameObject* o = pressedWorld_.get()) eachBehaviour(*o, Dispatch::mouseDrag);
}

PointerEvent Input::makeEvent(Vec2 pixel, Vec2 previous) const {
  PointerEvent e;
  e.position = pixel;
  e.delta = pixel - previous;
  e.canvasPosition = Screen::screenToCanvas(pixel);
  // Both points are converted and then subtracted, so any offset in the canvas mapping cancels
  // out.
  e.canvasDelta = e.canvasPosition - Screen::screenToCanvas(previous);
  e.pressPosition = pressPosition_;
  e.worldPosition = Screen::screenToWorld(pixel);
  return e;
}

// Climbs from the hit object to the first one with a behaviour, even a disabled one. When none is
// found the hit itself is returned, so the press still belongs to the UI and the world gets
// nothing.
GameObject* Input::uiReceiver(GameObject* hit) {
  for (Transform* t = &hit->transform(); t; t = t->parent())
    if (hasBehaviour(t->gameObject())) return &t->gameObject();
  return hit;
}

void Input::press(Vec2 pixel) {
  // Kept for the event's delta, which on a press is the jump from the last known position: from
  // (100, 50) to (130, 50) gives (30, 0).
  Vec2 previous = position_;
  position_ = pressPosition_ = pixel;
  held_ = true;
  downThisFrame_ = true;
  pressedUi_.reset();
  pressedWorld_.reset();
  if (UiHitTester* ui = uiHitTester())
    if (GameObject* hit = ui->hit(pixel)) {
      GameObject* receiver = uiReceiver(hit);
      // Stored before the callbacks run, so they can already read pressedUi().
      pressedUi_ = receiver;
      PointerEvent e = makeEvent(pixel, previous);
      eachBehaviour(*receiver, [&](Behaviour& b) { Dispatch::pointerDown(b, e); });
      return;
    }
  if (GameObject* o = worldObjectAt(pixel)) {
    pressedWorld_ = o;
    eachBehaviour(*o, Dispatch::mouseDown);
  }
}

void Input::move(Vec2 pixel) {
  Vec2 previous = position_;
  position_ = pixel;
  // Without a press only the position changes. A pressed world object gets nothing here either, as
  // its drag is sent once per frame by onPhase.
  if (!held_) return;
  if (GameObject* o = pressedUi_.get()) {
    PointerEvent e = makeEvent(pixel, previous);
    eachBehaviour(*o, [&](Behaviour& b) { Dispatch::drag(b, e); });
  }
}

void Input::release(Vec2 pixel) {
  Vec2 previous = position_;
  position_ = pixel;
  held_ = false;
  upThisFrame_ = true;
  // The target is copied and the members cleared before any callback, so a callback that polls the
  // input finds the press already over.
  Ref<GameObject> ui = pressedUi_, world = pressedWorld_;
  pressedUi_.reset();
  pressedWorld_.reset();
  if (GameObject* o = ui.get()) {
    PointerEvent e = makeEvent(pixel, previous);
    eachBehaviour(*o, [&](Behaviour& b) { Dispatch::pointerUp(b, e); });
  }
  if (GameObject* o = world.get()) eachBehaviour(*o, Dispatch::mouseUp);
}

GameObject* Input::worldObjectAt(Vec2 windowPixel) const {
  auto* physics = runtime().system<PhysicsSystem>();
  if (!physics) return nullptr;
  Vec2 world = Screen::screenToWorld(windowPixel);
  // The shape drawn on top takes the press (Sorting.h). The hierarchy order is walked only
  // when a second shape lies under the pointer.
  GameObject* best = nullptr;
  DrawRank bestRank;
  bool ranked = false;
  // The first shape hit is kept unranked; a second one triggers the rebuild and ranks both, and
  // later ones reuse that order. On equal ranks the earlier shape stays.
  for (const PhysicsShape* s : physics->shapes()) {
    if (!s->containsWorldPoint(world)) continue;
    GameObject& o = s->shapeComponent().gameObject();
    if (!best) {
      best = &o;
      continue;
    }
    if (!ranked) {
      order_.rebuild(runtime());
      bestRank = drawRankOf(*best, order_);
      ranked = true;
    }
    DrawRank rank = drawRankOf(o, order_);
    if (rank > bestRank) {
      best = &o;
      bestRank = rank;
    }
  }
  return best;
}

void Input::onSceneUnload() {
  // Only the targets are dropped. held_ stays set, so a later release still raises upThisFrame_
  // but calls no object.
  pressedUi_.reset();
  pressedWorld_.reset();
}

void Input::onPause(bool paused) {
  // The device may never tell us about a finger lifted while the game was away.
  if (paused && held_) pushPointer(PointerAction::Up, position_);
  // Like the pointer release above, this is queued and takes effect at the next input phase, not
  // during the pause call.
  if (paused && backHeld_) pushKey(Key::Back, false);
  // Lets the next touch drive the pointer; a late move or lift of the old finger no longer matches
  // and is ignored.
  fingerId_ = -1;
}

}  // namespace engine
