// How a particle system's particles are drawn, as one value a scene can keep in a list and
// hand to a system at run time (one drop colour per paint pot, say):
//   {"sprite": "art/colour_drop.svg", "tint": "#FF4081"}
// The picture replaces the system's own (an empty one keeps the soft round dot); the tint
// multiplies every particle as it is drawn, the live ones included, over the colours that the
// system gave each particle at birth.
#pragma once

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace engine {

struct ParticleMaterial {
  SpriteAsset sprite;
  Color tint = Color::white();

  void fields(Fields& f) {
    f("sprite", sprite);
    f("tint", tint);
  }
  bool operator==(const ParticleMaterial&) const = default;
};

}  // namespace engine
