// A box-shaped 2D collider (mask spots, tool tips, tap areas).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};

  Box localBox() const override { return {offset, size}; }
  void fields(Fields& f) override;
};

}  // namespace engine
