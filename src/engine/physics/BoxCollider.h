// A box-shaped 3D collider, simulated as its x-y face.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size) {
    if (size == size_) return;
    size_ = size;
    reshaped();
  }

  Box localBox() const override { return {center().xy(), size_.xy()}; }
  void fields(Fields& f) override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
