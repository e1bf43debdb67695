// Easing curves, from tweeny's set of Penner's equations, always run on 0..1 (some of them
// treat other ranges wrongly) and pinned at both ends. The sine and elastic curves, which
// every running tween of a level evaluates each frame, use short polynomials in place of
// sinf, cosf and powf (within 2e-5 of tweeny's curves; EaseTest holds them to it).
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

// The nearest whole number, without a call into the maths library.
float nearest(float x) {
  return float(int(x + (x >= 0 ? 0.5f : -0.5f)));
}

// sin(x) for any x: brought into [-pi/2, pi/2] (sin(pi - x) = sin x), then the odd Taylor
// polynomial to x^11 (its error there is under 6e-8).
float polySin(float x) {
  x -= kTwoPi * nearest(x / kTwoPi);
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const float x2 = x * x;
  return x * (1 + x2 * (-1.f / 6 +
                        x2 * (1.f / 120 +
                              x2 * (-1.f / 5040 + x2 * (1.f / 362880 + x2 * (-1.f / 39916800))))));
}

float polyCos(float x) {
  return polySin(x + kPi / 2);
}

// 2^y for y in about [-126, 126]: 2^n from the exponent bits, times 2^f for f in [-0.5, 0.5]
// by its Taylor polynomial to f^6 (relative error under 2e-7).
float polyExp2(float y) {
  const float n = nearest(y);
  const float f = (y - n) * 0.69314718056f;
  const float e =
      1 + f * (1 + f * (0.5f + f * (1.f / 6 + f * (1.f / 24 + f * (1.f / 120 + f / 720.f)))));
  const std::uint32_t bits = std::uint32_t(int(n) + 127) << 23;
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
  return -(polyExp2(10 * t) * polySin((t - s) * kTwoPi / p));
}

float elasticOut(float t) {
  if (t <= 0.00001f) return 0;
  if (t >= 0.999f) return 1;
  const float p = .3f, s = p / 4;
  return polyExp2(-10 * t) * polySin((t - s) * kTwoPi / p) + 1;
}

float elasticInOut(float t) {
  if (t <= 0.00001f) return 0;
  if (t >= 0.999f) return 1;
  t *= 2;
  const float p = .3f * 1.5f, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5f * (polyExp2(10 * t) * polySin((t - s) * kTwoPi / p));
  }
  t -= 1;
  return polyExp2(-10 * t) * polySin((t - s) * kTwoPi / p) * 0.5f + 1;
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
    case Ease::InSine:
      return 1 - polyCos(t * kPi / 2);
    case Ease::OutSine:
      return polySin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (polyCos(t * kPi) - 1);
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
