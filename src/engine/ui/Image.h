// A UI picture filling its item's rectangle, tinted by its colour; with no picture it is a
// solid rectangle of its colour. A fill method shows only part of it: Horizontal (origin 0
// left, 1 right), Vertical (0 bottom, 1 top) or Radial360 (origin 0 bottom, 1 right, 2 top,
// 3 left; clockwise unless fillClockwise is off), as progress bars and timers do. Code can give
// it a picture made at run time (a screenshot) instead of its sprite.
#pragma once

#include <memory>

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/RgbPicture.h"
#include "engine/Tintable.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, FillMethod> values[] = {
      {"None", FillMethod::None},
      {"Horizontal", FillMethod::Horizontal},
      {"Vertical", FillMethod::Vertical},
      {"Radial360", FillMethod::Radial360}};
};

class Image : public Graphic, public Fillable {
 public:
  SpriteAsset sprite;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the picture inside the rectangle, centred

  void fields(Fields& f) override;
  // Always within [0, 1].
  float fillAmount() const override { return fillAmount_; }
  void setFillAmount(float amount) override { fillAmount_ = clamp01(amount); }

  // A run-time picture drawn instead of `sprite` while set (null: the sprite again). The
  // picture is shared, not copied; it must not change once given.
  void setPicture(std::shared_ptr<const RgbPicture> picture) { picture_ = std::move(picture); }
  const std::shared_ptr<const RgbPicture>& picture() const { return picture_; }

 private:
  float fillAmount_ = 1;
  std::shared_ptr<const RgbPicture> picture_;
};

}  // namespace engine
