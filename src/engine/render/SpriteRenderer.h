// A picture drawn in the world at its object's transform: tint and alpha, flips, sorting
// layer and order, a size in world units, and how it reacts to sprite masks.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sorting.h"
#include "engine/Tintable.h"
#include "engine/render/ArtInfo.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumNames<MaskInteraction> {
  static constexpr std::pair<const char*, MaskInteraction> values[] = {
      {"None", MaskInteraction::None},
      {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
      {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}};
};

class SpriteRenderer : public Component, public Sortable, public Tintable {
 public:
  SpriteAsset sprite;
  Color color;  // multiplies the picture; alpha fades it
  bool flipX = false, flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  // World units; (0, 0) draws the picture at its own size (ArtInfo::kPixelsPerUnit).
  Vec2 size;
  // VisibleInsideMask: drawn only where an enabled sprite mask lies (any mask, whatever its
  // sorting); VisibleOutsideMask: drawn only where none lies.
  MaskInteraction maskInteraction = MaskInteraction::None;

  void fields(Fields& f) override;
  SortKey sortKey() const override { return {sortingLayer, sortingOrder}; }
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }

  // The drawn size in world units: `size`, or the picture's own.
  Vec2 drawSize() const;
  // Whether a world point lies on the sprite's rectangle.
  bool containsWorldPoint(Vec2 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  std::size_t drawSlot_ = static_cast<std::size_t>(-1);
  NaturalSize natural_;  // the picture's own size, when no size is set
};

}  // namespace engine
