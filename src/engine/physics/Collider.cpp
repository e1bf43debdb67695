// 3D colliders join the physics system's body world while they are enabled.
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::fields(Fields& f) {
  f("center", center);
  f("isTrigger", isTrigger);
}

float Collider::worldZ() const {
  return transform().position().z + center.z * transform().lossyScale().z;
}

void Collider::OnEnable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->add(*this);
}

void Collider::OnDisable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace engine
