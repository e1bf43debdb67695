// Grows (or shrinks back from) a scale of 0.7 each time its object is shown; hiding the
// object resets it to nothing so the next showing grows it again. Pop-up contents use it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/tween/Ease.h"

class ScaleTweenHelper : public engine::Behaviour {
 public:
  enum class ToTransform { ScaleTo, ScaleFrom };

  engine::Ease EaseType = engine::Ease::Linear;
  engine::Loop loopType = engine::Loop::None;
  ToTransform toTransform = ToTransform::ScaleTo;
  float time = 1;
  float delay = 0;

  void fields(engine::Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct engine::EnumNames<ScaleTweenHelper::ToTransform> {
  static constexpr std::pair<const char*, ScaleTweenHelper::ToTransform> values[] = {
      {"ScaleTo", ScaleTweenHelper::ToTransform::ScaleTo},
      {"ScaleFrom", ScaleTweenHelper::ToTransform::ScaleFrom}};
};
