// The seam between colour tweens and whatever draws: a sprite renderer or a UI image
// implements Tintable (and a UI image Fillable), and tweens change the first such component
// of their object without knowing what draws it.
#pragma once

#include "engine/Fillable.h"
#include "engine/Math.h"

namespace engine {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color color) = 0;
};

}  // namespace engine
