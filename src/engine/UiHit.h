// The seam between pointer input and the UI canvas: the UI system registers a hit tester,
// input asks it first (UI items block the world) and sends pointer events to what it returns.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

class UiHitTester {
 public:
  virtual ~UiHitTester() = default;
  // The top-most UI object under `screenPixel` that takes pointer events (a raycast target),
  // or null when the pointer is over no UI item.
  virtual GameObject* hit(Vec2 screenPixel) = 0;
};

// The current tester (null when no UI system runs).
UiHitTester* uiHitTester();
void setUiHitTester(UiHitTester* tester);

}  // namespace engine
