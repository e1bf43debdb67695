// Moves its object to (or in from) a set point in the world before its first frame, unless
// it is set to play once. Decorations and hints that slide into place use it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/tween/Ease.h"

class MoveTweenHelper : public engine::Behaviour {
 public:
  enum class ToTransform { MoveTo, MoveFrom };

  engine::Ease EaseType = engine::Ease::Linear;
  engine::Loop loopType = engine::Loop::None;
  ToTransform toTransform = ToTransform::MoveTo;
  engine::Vec3 EndPoint;
  float time = 1;
  float delay = 0;
  bool playOnce = false;

  // Whether the once-per-run tween is still to come; the first helper to update clears it.
  static inline engine::Shared<bool> playTweenForOnce{true};

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

  // The tween of this helper, played once. Nothing starts it by itself: a scene may start it
  // by name for a helper set to play once.
  engine::Routine PlayTweenForOnce();

 protected:
  void Start() override;
  void Update() override;

 private:
  void play();
};

template <>
struct engine::EnumNames<MoveTweenHelper::ToTransform> {
  static constexpr std::pair<const char*, MoveTweenHelper::ToTransform> values[] = {
      {"MoveTo", MoveTweenHelper::ToTransform::MoveTo},
      {"MoveFrom", MoveTweenHelper::ToTransform::MoveFrom}};
};
