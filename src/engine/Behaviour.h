// Base of every game behaviour: the lifecycle and event callbacks the runtime calls, plus
// routines and delayed calls by name. The exact order of calls is documented in Runtime.h.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;
class Collider;
struct PointerEvent;

class Behaviour : public Component {
 public:
  // Starts a routine; it runs at once until its first wait. Returns a handle to stop it.
  RoutineHandle startRoutine(Routine routine);
  // Starts a routine method registered by name; the name can stop it later.
  RoutineHandle startRoutine(std::string_view name, const Arg& arg = {});
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // Delayed calls of a registered method by name.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float firstDelay, float period);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  bool started() const { return started_; }

 protected:
  friend class Scene;
  friend struct Dispatch;

  virtual void Start() {}
  // A class without an Update of its own lands here once; the scene then stops calling it.
  virtual void Update() { hasUpdate_ = false; }
  virtual void OnApplicationPause(bool paused) {}

  // Pointer on a collider of this object.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // Pointer on a UI item of this object.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // Trigger contacts of colliders on this object.
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnTriggerEnter(Collider& other) {}

 private:
  bool started_ = false;
  bool queuedForStart_ = false;
  bool hasUpdate_ = true;
  std::size_t updateIndex_ = 0;   // in the scene's list of behaviours
  std::size_t updaterIndex_ = 0;  // in the scene's list of those that may have an Update
};

}  // namespace engine

namespace engine {

template <class C>
void Methods::operator()(std::string_view name, Routine (C::*fn)()) {
  addRoutine(name,
             [fn](Component& c, const Arg&) -> Routine { return (static_cast<C&>(c).*fn)(); });
}

template <class C, class A>
void Methods::operator()(std::string_view name, Routine (C::*fn)(A)) {
  using Plain = std::remove_cvref_t<A>;
  addRoutine(name, [fn, n = std::string(name)](Component& c, const Arg& arg) -> Routine {
    Plain value{};
    if (!argAs<Plain>(arg, value))
      throw std::invalid_argument("routine " + n + " cannot take " + describe(arg));
    return (static_cast<C&>(c).*fn)(value);
  });
}

}  // namespace engine
