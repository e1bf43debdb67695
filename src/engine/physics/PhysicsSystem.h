// The physics phase: after routines and delayed calls, both worlds follow their objects and
// step, then the trigger callbacks of the step are delivered (OnTriggerEnter2D and
// OnTriggerExit2D for 2D colliders, OnTriggerEnter for 3D ones) to the enabled behaviours of
// both objects of each pair, in the order the contacts happened. A pair is skipped when
// either collider has been disabled or destroyed by an earlier callback of the same step.
//
// A 2D contact also ends when one of its colliders is switched off (the collider disabled or
// its object deactivated) or destroyed while touching, as engines of this kind do for 2D;
// 3D contacts end silently. Such an exit is delivered at the start of the next physics
// phase, before that step's own contacts, to the behaviours of each side that is still
// active and enabled (the switched-off collider itself may be the `other`). A destroyed
// collider cannot be handed over later, so its exits are delivered when it is destroyed.
// A contact whose enter was still waiting in the same delivery when it ended is dropped
// whole: no side hears an exit for an enter it never heard. Unloading a scene ends its
// contacts silently.
#pragma once

#include <vector>

#include "engine/System.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Collider;
class PhysicsShape;
class Rigidbody;

// The system watches the transform of every object with a body in either world, so a step
// looks only at the bodies that moved.
class PhysicsSystem final : public System, private Transform::Watcher {
 public:
  explicit PhysicsSystem(Runtime& rt);
  ~PhysicsSystem() override;

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  // From a 2D collider's OnDestroy: delivers the exits its removal left waiting.
  void release(Collider2D& collider);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);

  // Every enabled collider of both worlds, in the order they were enabled.
  const std::vector<PhysicsShape*>& shapes() const { return shapes_; }
  const PhysicsWorld& flatWorld() const { return flat_; }
  const PhysicsWorld& bodyWorld() const { return bodies_; }

  void onPhase(Phase phase) override;
  void onSceneUnload() override;

 private:
  void worldMoved(Transform& moved) override;
  void watch(GameObject& object);
  // Stops watching an object that has no body left in either world.
  void unwatch(GameObject& object);
  void addShape(PhysicsShape& shape);
  void removeShape(PhysicsShape& shape);
  void deliver2D(const PhysicsWorld::ContactEvent& e);
  // An exit of a removed collider: both sides need only be alive.
  void deliverEnded(const PhysicsWorld::ContactEvent& e);
  // Drops the exits just added from `from` on whose enter still waits in this delivery.
  void cancelUnheard(std::size_t from);
  void deliver3D(const PhysicsWorld::ContactEvent& e);

  PhysicsWorld flat_{PhysicsWorld::Kind::Flat};
  PhysicsWorld bodies_{PhysicsWorld::Kind::Bodies};
  std::vector<PhysicsShape*> shapes_;
  std::vector<PhysicsWorld::ContactEvent> events2D_;
  std::vector<PhysicsWorld::ContactEvent> events3D_;
  std::vector<PhysicsWorld::ContactEvent> ended_;  // exits of removed 2D colliders, waiting
  std::size_t delivering_ = 0;  // 1 + index of the step event being delivered; 0: none
  bool unloading_ = false;
};

}  // namespace engine
