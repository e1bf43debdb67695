// Easing curves and loop modes of tweens, with their names in scene files.
#pragma once

#include <utility>

#include "engine/Fields.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Restart: every cycle runs from the start value to the end value. PingPong: every other
// cycle runs back.
enum class Loop { None, Restart, PingPong };

// The eased progress for a linear progress `t` in [0, 1]: 0 at 0 and 1 at 1 (elastic and
// back curves overshoot in between).
float evaluate(Ease ease, float t);
// The same from tweeny's own equations (sinf, powf), which evaluate() follows within 2e-5:
// for tests and benchmarks.
float exactEvaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static constexpr std::pair<const char*, Ease> values[] = {
      {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
      {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  };
};

template <>
struct EnumNames<Loop> {
  static constexpr std::pair<const char*, Loop> values[] = {
      {"None", Loop::None}, {"Restart", Loop::Restart}, {"PingPong", Loop::PingPong}};
};

}  // namespace engine
