// Base of the UI items that draw (Image, Text): a colour that tints them and whether they take
// pointer events. The UI system finds them by walking each canvas's tree in hierarchy order,
// so they need no registration of their own.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tintable.h"

namespace engine {

class Graphic : public Component, public Tintable {
 public:
  Color color;
  bool raycastTarget = true;

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

}  // namespace engine
