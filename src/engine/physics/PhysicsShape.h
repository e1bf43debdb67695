// What the physics worlds and pointer input need from a collider, 2D or 3D: a box in its
// object's local x-y plane, whether it is a trigger, and the component behind it.
//
// A collider reports every change of its box or trigger flag (its setters call reshaped()),
// so the world it is in reshapes that one fixture at its next step instead of comparing
// every collider with its fixture at every step.
#pragma once

#include "engine/Math.h"

namespace engine {

class Component;
class PhysicsWorld;

class PhysicsShape {
 public:
  struct Box {
    Vec2 center;  // local units, before the object's scale
    Vec2 size;
  };

  PhysicsShape() = default;
  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;
  virtual ~PhysicsShape() = default;
  virtual Box localBox() const = 0;
  bool trigger() const { return isTrigger_; }
  void setTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    reshaped();
  }
  virtual Component& shapeComponent() = 0;
  const Component& shapeComponent() const {
    return const_cast<PhysicsShape*>(this)->shapeComponent();
  }

  // Whether a world point lies inside the box as the object's transform places it now.
  bool containsWorldPoint(Vec2 world) const;
  // World z of the box, for front-to-back order (smaller is nearer the camera).
  virtual float worldZ() const;

 protected:
  // The box or the trigger flag changed.
  void reshaped();

  bool isTrigger_ = false;  // the colliders' "isTrigger" field

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // the world whose fixture follows this shape, if any
};

}  // namespace engine
