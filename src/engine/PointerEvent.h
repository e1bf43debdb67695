// What a UI item learns about the pointer when it is pressed, dragged or released.
#pragma once

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
  Vec2 position;        // window pixels, origin top-left, y down
  Vec2 delta;           // window pixels moved since the previous pointer event
  Vec2 canvasPosition;  // UI canvas reference pixels (1920x1080, origin bottom-left)
  Vec2 canvasDelta;     // canvas pixels moved since the previous pointer event
  Vec2 pressPosition;   // window pixels where the pointer went down
  Vec2 worldPosition;   // world units under the pointer
};

}  // namespace engine
