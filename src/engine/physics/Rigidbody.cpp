// Rigid bodies: forces and velocity on the Box2D body once the world has built it.
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Requests made before the world has built a body are stored, then replayed when bind() hands one
// over; after that they go straight to Box2D. OnEnable and OnDisable register and unregister the
// component with the physics system, if the runtime has one. While isKinematic is set, a bound
// body ignores forces and velocities.
SALON_COMPONENT(Rigidbody);

void Rigidbody::fields(Fields& f) {
  f("mass", mass);
  f("useGravity", useGravity);
  f("isKinematic", isKinematic);
  f("drag", drag);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!body_) {
    // Requests add up per mode: two stored forces of 3 replay as one of 6.
    Vec2& pending = mode == ForceMode::Force ? pendingForce_ : pendingImpulse_;
    pending = pending + force.xy();
    return;
  }
  if (isKinematic) return;
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

Vec3 Rigidbody::velocity() const {
  if (!body_) return hasPendingVelocity_ ? Vec3(pendingVelocity_) : Vec3{};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y, 0};
}

void Rigidbody::setVelocity(Vec3 v) {
  if (!body_) {
    pendingVelocity_ = v.xy();
    hasPendingVelocity_ = true;
    return;
  }
  if (isKinematic) return;
  body_->SetLinearVelocity({v.x, v.y});
  body_->SetAwake(true);
}

void Rigidbody::bind(b2Body* body) {
  body_ = body;
  // Stored requests survive this return and wait for a later non-kinematic bind.
  if (!body || isKinematic) return;
  // Velocity goes first, since setting it would overwrite the impulse: at mass 2, velocity 1 and
  // impulse 4 give 1 + 4 / 2 = 3.
  if (hasPendingVelocity_) body->SetLinearVelocity({pendingVelocity_.x, pendingVelocity_.y});
  if (pendingImpulse_ != Vec2{})
    body->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
  if (pendingForce_ != Vec2{}) body->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
  pendingVelocity_ = pendingForce_ = pendingImpulse_ = {};
  hasPendingVelocity_ = false;
}

void Rigidbody::OnEnable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->add(*this);
}

void Rigidbody::OnDisable() {
  if (auto* physics = gameObject().runtime().system<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace engine
