// A sprite mask: where an enabled mask lies, sprites set to VisibleInsideMask show and those
// set to VisibleOutsideMask hide. Masks combine as a union (overlaps count once). The mask's
// shape is its picture's alpha; a mask with no picture is a solid rectangle of `size`.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/ArtInfo.h"

namespace engine {

class SpriteMask : public Component {
 public:
  SpriteAsset sprite;
  Vec2 size;  // world units; (0, 0): the picture's own size

  void fields(Fields& f) override;
  Vec2 drawSize() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  std::size_t drawSlot_ = static_cast<std::size_t>(-1);
  NaturalSize natural_;  // the picture's own size, when no size is set
};

}  // namespace engine
