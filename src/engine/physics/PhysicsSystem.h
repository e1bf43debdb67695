// The physics phase: after routines and delayed calls, both worlds follow their objects and
// step, then the trigger callbacks of the step are delivered (OnTriggerEnter2D and
// OnTriggerExit2D for 2D colliders, OnTriggerEnter for 3D ones) to the enabled behaviours of
// both objects of each pair, in the order the contacts happened. A pair is skipped when
// either collider has been disabled or destroyed by an earlier callback of the same step.
#pragma once

#include <vector>

#include "engine/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Collider;
class PhysicsShape;
class Rigidbody;

class PhysicsSystem final : public System {
 public:
  explicit PhysicsSystem(Runtime& rt);
  ~PhysicsSystem() override;

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);

  // Every enabled collider of both worlds, in the order they were enabled.
  const std::vector<PhysicsShape*>& shapes() const { return shapes_; }
  const PhysicsWorld& flatWorld() const { return flat_; }
  const PhysicsWorld& bodyWorld() const { return bodies_; }

  void onPhase(Phase phase) override;

 private:
  void addShape(PhysicsShape& shape);
  void removeShape(PhysicsShape& shape);
  void deliver2D(const PhysicsWorld::ContactEvent& e);
  void deliver3D(const PhysicsWorld::ContactEvent& e);

  PhysicsWorld flat_{PhysicsWorld::Kind::Flat};
  PhysicsWorld bodies_{PhysicsWorld::Kind::Bodies};
  std::vector<PhysicsShape*> shapes_;
  std::vector<PhysicsWorld::ContactEvent> events2D_;
  std::vector<PhysicsWorld::ContactEvent> events3D_;
};

}  // namespace engine
