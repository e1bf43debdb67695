// Base of the 3D colliders: a trigger flag and a centre in the object's local space. The game
// is seen through an orthographic camera, so 3D colliders are simulated as their projection
// on the x-y plane, in a world of their own with the rigid bodies. A pair that has a trigger
// in it reports OnTriggerEnter to the behaviours of both objects.
#pragma once

#include "engine/Component.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

class Collider : public Component, public PhysicsShape {
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    reshaped();
  }

  Component& shapeComponent() override { return *this; }
  float worldZ() const override;

  void fields(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 center_;
};

}  // namespace engine
