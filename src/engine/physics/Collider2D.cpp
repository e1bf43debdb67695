// 2D colliders join the flat physics world while they are enabled.
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider2D::fields(Fields& f) {
  f("offset", offset_);
  f("isTrigger", isTrigger_);
  reshaped();  // a scene file or a copy may have set them
}

void Collider2D::OnEnable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->add(*this);
}

void Collider2D::OnDisable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->remove(*this);
}

void Collider2D::OnDestroy() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->release(*this);
}

}  // namespace engine
