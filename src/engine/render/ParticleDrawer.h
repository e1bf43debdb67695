// Draws particle systems: every live particle of a system as a turned quad of its picture (or
// of a soft round dot when it has none), all in one batch, through a mapping from the space
// the system simulates in to window pixels. The world pass maps through the camera; a canvas
// maps through the same transform chain that places its UI items.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Draw.h"

namespace engine {

class ParticleSystem;
class TextureCache;

class ParticleDrawer {
 public:
  // Where a system's particles land: `positions` takes simulation space to window pixels;
  // the linear part of `sizes` takes particle sizes (and the axes they turn in) to pixels.
  struct Mapping {
    Affine2 positions;
    Affine2 sizes;
  };

  ParticleDrawer(SDL_Renderer* renderer, TextureCache& textures);
  ~ParticleDrawer();
  ParticleDrawer(const ParticleDrawer&) = delete;
  ParticleDrawer& operator=(const ParticleDrawer&) = delete;

  // A system in the world, seen through the camera.
  static Mapping inWorld(const ParticleSystem& ps, const Affine2& worldToScreen);
  // A system under a canvas, whose object's frame the canvas takes to window pixels by
  // `frameToScreen`. Its world is that frame seen back through the object's world transform,
  // so positions, speeds, sizes and gravity read in the units of the canvas's transforms
  // (canvas pixels, or world units under a canvas root scaled down to them). False when the
  // object's transform is flat (a zero scale) and nothing can be placed.
  static bool inCanvas(const ParticleSystem& ps, const Affine2& frameToScreen, Mapping& out);

  // Asks the texture cache for the system's picture at the size it is drawn (before load()).
  void request(const ParticleSystem& ps, const Mapping& m);
  void draw(const ParticleSystem& ps, const Mapping& m, Color tint = Color::white());
  // A hash of everything draw() would draw (each particle, the picture, the tints), and the
  // window box it would touch (empty: nothing).
  std::uint64_t footprint(const ParticleSystem& ps, const Mapping& m, Color tint, SDL_Rect& box);

  void beginFrame() { drawn_ = 0; }
  // Particles drawn since beginFrame().
  int drawnThisFrame() const { return drawn_; }

 private:
  static float picturePixels(const ParticleSystem& ps, const Mapping& m);
  // The texture draw() uses (the dot when the system has no picture) and the picture's
  // height over its width; false when nothing can be drawn.
  bool pictureFor(const ParticleSystem& ps, const Mapping& m, SDL_Texture*& tex, Draw::Area& area,
                  float& aspect);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  SDL_Texture* dot_ = nullptr;
  std::vector<SDL_Vertex> vertices_;  // kept between draws: a running frame does not allocate
  std::vector<int> indices_;
  int drawn_ = 0;
};

}  // namespace engine
