// A picture made while the game runs rather than read from the assets (a screenshot): width by
// height pixels of 3 bytes (red, green, blue), rows from the top, no alpha. UI images can show
// one (Image::setPicture); the renderer makes its texture when it is first drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  bool empty() const { return width <= 0 || height <= 0; }
  std::size_t byteCount() const { return std::size_t(width) * std::size_t(height) * 3; }
};

}  // namespace engine
