// Easing curves, from tweeny's set of Penner's equations, always run on 0..1 (some of them
// treat other ranges wrongly) and pinned at both ends.
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
// Maps linear progress to eased progress by picking the tweeny curve for the enumerator. Each
// tweeny curve is a type of its own, hence the template that runs it from 0 to 1. Nothing is
// stored, so the result depends on the arguments alone.
template <class E>
float run(const E& curve, float t) {
  return curve.run(t, 0.f, 1.f);
}
}  // namespace

float evaluate(Ease ease, float t) {
  // Progress outside the range is clamped, so a late frame with t at 1.05 gives exactly 1 and the
  // curve is not run.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return run(easing::sinusoidalIn, t);
    case Ease::OutSine:
      return run(easing::sinusoidalOut, t);
    case Ease::InOutSine:
      return run(easing::sinusoidalInOut, t);
    case Ease::InQuad:
      return run(easing::quadraticIn, t);
    case Ease::OutQuad:
      return run(easing::quadraticOut, t);
    case Ease::InOutQuad:
      return run(easing::quadraticInOut, t);
    case Ease::InCubic:
      return run(easing::cubicIn, t);
    case Ease::OutCubic:
      return run(easing::cubicOut, t);
    case Ease::InOutCubic:
      return run(easing::cubicInOut, t);
    case Ease::InBack:
      return run(easing::backIn, t);
    case Ease::OutBack:
      return run(easing::backOut, t);
    case Ease::InOutBack:
      return run(easing::backInOut, t);
    case Ease::InElastic:
      return run(easing::elasticIn, t);
    case Ease::OutElastic:
      return run(easing::elasticOut, t);
    case Ease::InOutElastic:
      return run(easing::elasticInOut, t);
    case Ease::InBounce:
      return run(easing::bounceIn, t);
    case Ease::OutBounce:
      return run(easing::bounceOut, t);
    case Ease::InOutBounce:
      return run(easing::bounceInOut, t);
  }
  // Reached only by a value that matches no enumerator, which then runs linearly. Having no
  // default label lets compilers warn when a new curve is not handled.
  return t;
}

}  // namespace engine
