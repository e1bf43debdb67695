// Base of the 2D colliders: a trigger flag and an offset in the object's local x-y plane.
// Enabled 2D colliders live in the physics system's flat world, where every pair that has a
// trigger in it reports OnTriggerEnter2D / OnTriggerExit2D to the behaviours of both objects.
#pragma once

#include "engine/Component.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

class Collider2D : public Component, public PhysicsShape {
 public:
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    reshaped();
  }

  Component& shapeComponent() override { return *this; }
  // Whether a world point is inside this collider as its object stands now.
  bool overlapPoint(Vec2 world) const { return containsWorldPoint(world); }

  void fields(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Vec2 offset_;
};

}  // namespace engine
