// A body that the 3D physics world moves: gravity (-9.81 on y), forces, impulses, drag. Its
// object's 3D colliders are its shapes. A kinematic body is moved by its transform only and
// still reports trigger contacts. Bodies keep their rotation (the game's falling pieces stay
// upright) and their z.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

enum class ForceMode { Force, Impulse };

class Rigidbody final : public Component {
 public:
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0;

  // Force: applied over the next physics step. Impulse: changes the velocity at once.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);

  void fields(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Called by the world when it builds or drops this body.
  void bind(b2Body* body);

  b2Body* body_ = nullptr;
  // What was asked for before the world built the body.
  Vec2 pendingVelocity_;
  Vec2 pendingForce_;
  Vec2 pendingImpulse_;
  bool hasPendingVelocity_ = false;
};

}  // namespace engine
