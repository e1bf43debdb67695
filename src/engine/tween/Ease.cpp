// Easing curves, from tweeny's set of Penner's equations, always run on 0..1 (some of them
// treat other ranges wrongly) and pinned at both ends. The sine and elastic curves, which
// every running tween of a level evaluates each frame, use short polynomials in place of
// sinf, cosf and powf (within 2e-5 of tweeny's curves; TweenTest holds them to it).
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
template <class E>
float run(const E& curve, float t) {
  return curve.run(t, 0.f, 1.f);
}

constexpr float kTwoPi = 6.28318530718f;

// sin(x) for x in [-pi/2, pi/2]: the odd Taylor polynomial to x^9 (error under 4e-6 there).
float sinNear(float x) {
  const float x2 = x * x;
  return x * (1 + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880)))));
}

// sin(x) for any x within a few turns: taken to [-pi, pi] in whole turns, then folded into
// [-pi/2, pi/2] (sin(pi - x) = sin x). No call into the maths library, no division.
float sinAny(float x) {
  float turns = x * (1 / kTwoPi);
  turns -= float(int(turns + (turns >= 0 ? 0.5f : -0.5f)));
  float folded = turns > 0.25f ? 0.5f - turns : turns < -0.25f ? -0.5f - turns : turns;
  return sinNear(folded * kTwoPi);
}

// 2^y for y in [-20, 20]: 2^n from the exponent bits, times 2^f for f in [-0.5, 0.5] by its
// Taylor polynomial to f^5 (relative error under 2e-6).
float exp2Near(float y) {
  const int n = int(y + (y >= 0 ? 0.5f : -0.5f));
  const float f = (y - float(n)) * 0.69314718056f;
  const float e = 1 + f * (1 + f * (0.5f + f * (1.f / 6 + f * (1.f / 24 + f * (1.f / 120)))));
  const std::uint32_t bits = std::uint32_t(n + 127) << 23;
  float scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return e * scale;
}

// tweeny's elastic curves, term for term, on the polynomials.
float elasticIn(float t) {
  if (t <= 0.00001f) return 0;
  if (t >= 0.999f) return 1;
  const float p = .3f, s = p / 4;
  t -= 1;
  return -(exp2Near(10 * t) * sinAny((t - s) * kTwoPi / p));
}

float elasticOut(float t) {
  if (t <= 0.00001f) return 0;
  if (t >= 0.999f) return 1;
  const float p = .3f, s = p / 4;
  return exp2Near(-10 * t) * sinAny((t - s) * kTwoPi / p) + 1;
}

float elasticInOut(float t) {
  if (t <= 0.00001f) return 0;
  if (t >= 0.999f) return 1;
  t *= 2;
  const float p = .3f * 1.5f, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5f * (exp2Near(10 * t) * sinAny((t - s) * kTwoPi / p));
  }
  t -= 1;
  return exp2Near(-10 * t) * sinAny((t - s) * kTwoPi / p) * 0.5f + 1;
}

}  // namespace

float exactEvaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using tweeny::easing;
  switch (ease) {
    case Ease::InSine:
      return run(easing::sinusoidalIn, t);
    case Ease::OutSine:
      return run(easing::sinusoidalOut, t);
    case Ease::InOutSine:
      return run(easing::sinusoidalInOut, t);
    case Ease::InElastic:
      return run(easing::elasticIn, t);
    case Ease::OutElastic:
      return run(easing::elasticOut, t);
    case Ease::InOutElastic:
      return run(easing::elasticInOut, t);
    default:
      return evaluate(ease, t);
  }
}

float evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:  // 1 - cos(t pi/2)
      return 1 - sinNear((1 - t) * kPi / 2);
    case Ease::OutSine:
      return sinNear(t * kPi / 2);
    case Ease::InOutSine:  // (1 - cos(t pi)) / 2
      return 0.5f * (1 - sinNear((0.5f - t) * kPi));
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
      return elasticIn(t);
    case Ease::OutElastic:
      return elasticOut(t);
    case Ease::InOutElastic:
      return elasticInOut(t);
    case Ease::InBounce:
      return run(easing::bounceIn, t);
    case Ease::OutBounce:
      return run(easing::bounceOut, t);
    case Ease::InOutBounce:
      return run(easing::bounceInOut, t);
  }
  return t;
}

}  // namespace engine
