// Point tests against a collider's box in its object's current transform.
#include "engine/physics/PhysicsShape.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool PhysicsShape::containsWorldPoint(Vec2 world) const {
  const Transform& t = shapeComponent().transform();
  Affine2 toWorld = t.localToWorld();
  // A box squashed to nothing on one axis catches no pointer.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  Vec2 local = toWorld.inverse().apply(world);
  Box box = localBox();
  return std::abs(local.x - box.center.x) <= std::abs(box.size.x) / 2 &&
         std::abs(local.y - box.center.y) <= std::abs(box.size.y) / 2;
}

void PhysicsShape::reshaped() {
  if (world_) world_->reshaped(*this);
}

float PhysicsShape::worldZ() const {
  return shapeComponent().transform().position().z;
}

}  // namespace engine
