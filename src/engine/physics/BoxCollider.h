// A box-shaped 3D collider, simulated as its x-y face.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};

  Box localBox() const override { return {center.xy(), size.xy()}; }
  void fields(Fields& f) override;
};

}  // namespace engine
