// One picture at one size on its way to a texture: the file's bytes in, a decoded surface (or
// an error) out, with the trim and opacity facts measured on the way. Jobs move between the
// texture cache, its decoding threads and the texture upload; whoever holds a job with a
// surface frees it or hands it on.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct DecodeJob {
  // The step of a picture that is not rasterised by size (a PNG, an SVG with no size).
  static constexpr int kNatural = -1000;

  std::string asset;
  int step = 0;
  int width = 0;  // pixels to rasterise; 0: natural size
  std::shared_ptr<const std::string> bytes;
  SDL_Surface* surface = nullptr;
  std::string error;
  Vec2 trimMin{0, 0}, trimMax{1, 1};
  bool opaque = false;
  std::uint64_t epoch = 0;  // the decoding threads' drop() since it was queued: thrown away
  bool diskOnly = false;    // the raster is for the raster cache only
};

}  // namespace engine
