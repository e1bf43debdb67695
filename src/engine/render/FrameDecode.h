// Decodes the pictures a frame needs at once, on every core: a picture each, and a large SVG
// that must be rasterised (not read back from the raster cache) in horizontal bands put
// together afterwards, so that the frame does not wait for one core rasterising a whole
// background.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/DecodeJob.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

class FrameDecode {
 public:
  // Decodes every job through `decoder` before returning. `natural[i]` is job i's picture's
  // own size ((0, 0) when unknown), which weighs the jobs so the dearest start first.
  static void decodeAll(const PictureDecoder& decoder, std::vector<DecodeJob>& jobs,
                        const std::vector<Vec2>& natural);
};

}  // namespace engine
