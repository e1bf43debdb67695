// The seam between fill tweens and a UI image's fill amount (0 empty, 1 full).
#pragma once

namespace engine {

class Fillable {
 public:
  virtual ~Fillable() = default;
  virtual float fillAmount() const = 0;
  virtual void setFillAmount(float amount) = 0;
};

}  // namespace engine
