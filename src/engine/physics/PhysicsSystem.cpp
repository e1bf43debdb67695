// The physics phase and trigger callback delivery.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/Dispatch.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Turns collider and rigidbody membership into two stepped worlds and hands the contacts they
// report to behaviours as trigger callbacks. Adding or removing a component updates its world and
// the transform watch; collider changes also update the shape list. Once per physics phase, stored
// 2D exits go out first, then both worlds step, then the 2D and 3D events are delivered. Callbacks
// can re-enter the add and remove methods, so delivery looks colliders up again between the two
// sides, and removal consults the delivery position to cancel enters still waiting.
SALON_SYSTEM(PhysicsSystem);

namespace {

// A callback may add components, so the list is walked by index.
template <class F>
void eachBehaviour(GameObject& object, F&& fn) {
  const auto& list = object.components();
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(list[i].get());
    if (b && b->isActiveAndEnabled()) fn(*b);
  }
}

// Gives null for a dead reference, a disabled component or one of another type, so callers need a
// single null test.
template <class C>
C* live(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<C*>(c) : nullptr;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Runtime& rt) : System(rt) {
  events2D_.reserve(64);
  events3D_.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
  flat_.forgetWatcher(static_cast<Transform::Watcher*>(this));
  bodies_.forgetWatcher(static_cast<Transform::Watcher*>(this));
}

void PhysicsSystem::worldMoved(Transform& moved) {
  flat_.moved(moved.gameObject());
  bodies_.moved(moved.gameObject());
}

void PhysicsSystem::watch(GameObject& object) {
  object.transform().setWatcher(this);
}

// Callers remove the component from its world first, so the has() checks see only what remains. An
// object with a 2D collider and a rigidbody stays watched until both are gone, and a watcher set
// by someone else is left alone.
void PhysicsSystem::unwatch(GameObject& object) {
  Transform& t = object.transform();
  if (t.watcher() == this && !flat_.has(object) && !bodies_.has(object)) t.setWatcher(nullptr);
}

void PhysicsSystem::addShape(PhysicsShape& shape) {
  if (std::find(shapes_.begin(), shapes_.end(), &shape) == shapes_.end()) shapes_.push_back(&shape);
}

void PhysicsSystem::removeShape(PhysicsShape& shape) {
  std::erase(shapes_, &shape);
}

void PhysicsSystem::add(Collider2D& c) {
  addShape(c);
  flat_.add(c);
  watch(c.gameObject());
}
void PhysicsSystem::remove(Collider2D& c) {
  removeShape(c);
  // Marks where this removal's exits begin: with 2 already waiting and 3 added, only indexes 2 to
  // 4 are checked for cancelling.
  const std::size_t before = ended_.size();
  flat_.remove(c, unloading_ ? nullptr : &ended_);
  unwatch(c.gameObject());
  cancelUnheard(before);
}

// The matching exits are moved out of the waiting list before any callback runs, because a
// callback may remove another collider and append to that list.
void PhysicsSystem::release(Collider2D& c) {
  std::vector<PhysicsWorld::ContactEvent> now;
  std::erase_if(ended_, [&](const PhysicsWorld::ContactEvent& e) {
    bool mine = e.a.get() == &c || e.b.get() == &c;
    if (mine) now.push_back(e);
    return mine;
  });
  for (const auto& e : now) deliverEnded(e);
}

void PhysicsSystem::cancelUnheard(std::size_t from) {
  if (!delivering_) return;
  auto samePair = [](const PhysicsWorld::ContactEvent& x, const PhysicsWorld::ContactEvent& y) {
    return (x.a.get() == y.a.get() && x.b.get() == y.b.get()) ||
           (x.a.get() == y.b.get() && x.b.get() == y.a.get());
  };
  for (std::size_t i = from; i < ended_.size();) {
    bool unheard = false;
    // The stored position is one past the current event, so the search covers only undelivered
    // ones: while event 2 is being delivered it starts at 3.
    for (std::size_t j = delivering_; j < events2D_.size(); ++j) {
      PhysicsWorld::ContactEvent& waiting = events2D_[j];
      if (waiting.enter && samePair(waiting, ended_[i])) {
        // Clearing the reference instead of erasing the event keeps the indexes of the running
        // delivery loop valid.
        waiting.a.reset();  // the enter is skipped as a dead pair
        unheard = true;
        break;
      }
    }
    if (unheard)
      ended_.erase(ended_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void PhysicsSystem::onSceneUnload() {
  // Stays set until the next physics phase, so colliders removed during the teardown record no
  // exits.
  unloading_ = true;
  ended_.clear();
}
void PhysicsSystem::add(Collider& c) {
  addShape(c);
  bodies_.add(c);
  watch(c.gameObject());
}
void PhysicsSystem::remove(Collider& c) {
  removeShape(c);
  bodies_.remove(c);
  unwatch(c.gameObject());
}
void PhysicsSystem::add(Rigidbody& rb) {
  bodies_.add(rb);
  watch(rb.gameObject());
}
void PhysicsSystem::remove(Rigidbody& rb) {
  bodies_.remove(rb);
  unwatch(rb.gameObject());
}

void PhysicsSystem::onPhase(Phase phase) {
  if (phase != Phase::Physics) return;
  unloading_ = false;
  // Contacts ended by switching a collider off since the last step come first. Their
  // callbacks may switch more off; those wait for the next phase like any other.
  std::vector<PhysicsWorld::ContactEvent> ended;
  // The swap leaves the member list empty, so callbacks can append to it without disturbing this
  // loop.
  ended.swap(ended_);
  for (const auto& e : ended) deliverEnded(e);

  const float dt = runtime().deltaTime();
  events2D_.clear();
  events3D_.clear();
  flat_.step(dt, events2D_);
  bodies_.step(dt, events3D_);
  // Callbacks may enable colliders (which only joins them for the next step) or disable
  // them (which the checks in deliver see); they never step a world, so the lists hold.
  for (std::size_t i = 0; i < events2D_.size(); ++i) {
    delivering_ = i + 1;
    deliver2D(events2D_[i]);
  }
  delivering_ = 0;
  for (std::size_t i = 0; i < events3D_.size(); ++i) deliver3D(events3D_[i]);
}

void PhysicsSystem::deliver2D(const PhysicsWorld::ContactEvent& e) {
  auto send = [&](Collider2D& self, Collider2D& other) {
    eachBehaviour(self.gameObject(), [&](Behaviour& b) {
      if (e.enter)
        Dispatch::triggerEnter2D(b, other);
      else
        Dispatch::triggerExit2D(b, other);
    });
  };
  Collider2D* a = live<Collider2D>(e.a);
  Collider2D* b = live<Collider2D>(e.b);
  if (!a || !b) return;
  send(*a, *b);
  // The first side's callbacks may have switched either collider off.
  a = live<Collider2D>(e.a);
  b = live<Collider2D>(e.b);
  if (a && b) send(*b, *a);
}

void PhysicsSystem::deliverEnded(const PhysicsWorld::ContactEvent& e) {
  // Unlike live(), this accepts a disabled collider, since being switched off is what ended the
  // contact.
  auto alive = [](const Ref<Component>& ref) { return dynamic_cast<Collider2D*>(ref.get()); };
  auto send = [](Collider2D& self, Collider2D& other) {
    eachBehaviour(self.gameObject(), [&](Behaviour& b) { Dispatch::triggerExit2D(b, other); });
  };
  Collider2D* a = alive(e.a);
  Collider2D* b = alive(e.b);
  if (!a || !b) return;
  send(*a, *b);
  a = alive(e.a);
  b = alive(e.b);
  if (a && b) send(*b, *a);
}

void PhysicsSystem::deliver3D(const PhysicsWorld::ContactEvent& e) {
  auto send = [&](Collider& self, Collider& other) {
    eachBehaviour(self.gameObject(), [&](Behaviour& b) { Dispatch::triggerEnter(b, other); });
  };
  Collider* a = live<Collider>(e.a);
  Collider* b = live<Collider>(e.b);
  if (!a || !b) return;
  send(*a, *b);
  a = live<Collider>(e.a);
  b = live<Collider>(e.b);
  if (a && b) send(*b, *a);
}

}  // namespace engine
