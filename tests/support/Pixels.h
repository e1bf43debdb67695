// Colours read back from a captured frame, compared exactly and printed readably.
#pragma once

#include <cstddef>
#include <ostream>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace test_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The pixel of a capture at window pixel `p`.
inline Rgb pixelAt(const engine::Renderer::Capture& shot, engine::Vec2 p) {
  const std::size_t i =
      (std::size_t(p.y) * std::size_t(shot.width) + std::size_t(p.x)) * std::size_t(3);
  return {shot.rgb.at(i), shot.rgb.at(i + 1), shot.rgb.at(i + 2)};
}

}  // namespace test_support
