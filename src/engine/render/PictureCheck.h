// Whether bytes from outside the game (a downloaded icon) are a picture the texture path can
// show, before they are kept: a PNG whose header gives a size no larger than the caller allows,
// and which then decodes whole. The size is checked before any decoding, so a small file that
// claims a huge picture (a decompression bomb) is refused without allocating its pixels.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class PictureCheck {
 public:
  // The picture's size when `bytes` are a PNG of at most `maxSide` pixels a side that
  // decodes; otherwise (0, 0) with `error` saying why.
  static Vec2 png(const std::string& bytes, int maxSide, std::string& error);
};

}  // namespace engine
