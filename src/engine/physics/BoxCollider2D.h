// A box-shaped 2D collider (mask spots, tool tips, tap areas).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    reshaped();
  }

  Box localBox() const override { return {offset(), size_}; }
  void fields(Fields& f) override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
