// Turns its object to (or in from) a set rotation before its first frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

// Holds the settings of one rotation tween, which Start reads a single time; changing them later
// starts no new tween.
class RotateTweenHelper : public engine::Behaviour {
 public:
  enum class ToTransform { RotateTo, RotateFrom };

  engine::Ease EaseType = engine::Ease::Linear;
  engine::Loop loopType = engine::Loop::None;
  ToTransform toTransform = ToTransform::RotateTo;
  engine::Vec3 EndingRotation;
  float time = 1;
  float delay = 0;

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
};

// Pairs the enumerators with their text names. One added to ToTransform needs its own row here to
// have a name.
template <>
struct engine::EnumNames<RotateTweenHelper::ToTransform> {
  static constexpr std::pair<const char*, RotateTweenHelper::ToTransform> values[] = {
      {"RotateTo", RotateTweenHelper::ToTransform::RotateTo},
      {"RotateFrom", RotateTweenHelper::ToTransform::RotateFrom}};
};
