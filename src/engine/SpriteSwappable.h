// What the animator needs of a component that shows a picture (sprite renderers, UI images):
// read and replace its sprite. The animator sets the sprite of the first component of the
// target object that implements this.
#pragma once

#include "engine/Assets.h"

namespace engine {

class SpriteSwappable {
 public:
  virtual ~SpriteSwappable() = default;
  virtual SpriteAsset sprite() const = 0;
  virtual void setSprite(const SpriteAsset& sprite) = 0;
};

}  // namespace engine
