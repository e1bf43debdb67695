// 3D colliders join the physics system's body world while they are enabled.
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::fields(Fields& f) {
  f("center", center_);
  f("isTrigger", isTrigger_);
  reshaped();  // a scene file or a copy may have set them
}

float Collider::worldZ() const {
  return transform().position().z + center_.z * transform().lossyScale().z;
}

void Collider::OnEnable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->add(*this);
}

void Collider::OnDisable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace engine
