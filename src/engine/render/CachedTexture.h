// One texture the texture cache holds for a picture at one size: its own texture or its box
// on a shared atlas page, with what drawing it needs to know (trim box, opacity).
#pragma once

#include <SDL.h>

#include "engine/Math.h"
#include "engine/render/Draw.h"

namespace engine {

struct CachedTexture {
  SDL_Texture* texture = nullptr;  // null when the picture could not be loaded
  int width = 0, height = 0;
  // The box (texture coordinates, 0..1, y down) outside which the picture is transparent:
  // drawing only that part spares filling empty pixels (layered art is mostly empty).
  Vec2 trimMin{0, 0}, trimMax{1, 1};
  bool opaque = false;  // every pixel opaque: drawn without blending when not faded
  // Where the picture lies in `texture`: all of it, or its box on a shared atlas page.
  Vec2 pageMin{0, 0}, pageMax{1, 1};
  bool shared = false;

  // The blend mode for a draw in `color`: an opaque picture of its own drawn unfaded needs
  // none. (Atlas pages always blend, so that their draws merge.)
  SDL_BlendMode modeFor(SDL_Color color) const {
    return !shared && opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  }
  Draw::Area area() const { return {pageMin, pageMax, trimMin, trimMax}; }
};

}  // namespace engine
