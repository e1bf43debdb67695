// Grows (or shrinks back from) a scale of 0.7 each time its object is shown; hiding the
// object resets it to nothing so the next showing grows it again. Pop-up contents use it.
// A "from" tween ends at the scale the object had when it was first shown, every time: the
// reset to nothing on hiding must not become the end of the next showing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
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

 private:
  bool haveRestScale_ = false;
  engine::Vec3 restScale_;
};

template <>
struct engine::EnumNames<ScaleTweenHelper::ToTransform> {
  static constexpr std::pair<const char*, ScaleTweenHelper::ToTransform> values[] = {
      {"ScaleTo", ScaleTweenHelper::ToTransform::ScaleTo},
      {"ScaleFrom", ScaleTweenHelper::ToTransform::ScaleFrom}};
};
