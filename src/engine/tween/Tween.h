// Tweens for game code, on the current runtime's tween system:
//   Tween::moveY(gameObject(), 2.f, 0.5f).ease(Ease::OutSine).loop(Loop::PingPong);
//   Tween::alpha(*hint, 0.f, 0.3f).delay(1.f).onComplete(gameObject(), "OnHintHidden");
//   Tween::value(gameObject(), 0.f, 1.f, 2.f, [this](float v) { progress = v; });
// Positions, rotations and the one-axis moves are in world space unless named local; scale
// is local. Colour, alpha and fill change the object's first Tintable / Fillable component.
// The rules (start values, replacement, completion) are in TweenSystem.h.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;

class Tween {
 public:
  static TweenHandle move(GameObject& target, Vec3 to, float seconds);
  static TweenHandle moveLocal(GameObject& target, Vec3 to, float seconds);
  static TweenHandle moveX(GameObject& target, float to, float seconds);
  static TweenHandle moveY(GameObject& target, float to, float seconds);
  static TweenHandle moveZ(GameObject& target, float to, float seconds);
  static TweenHandle moveLocalX(GameObject& target, float to, float seconds);
  static TweenHandle moveLocalY(GameObject& target, float to, float seconds);
  static TweenHandle scale(GameObject& target, Vec3 to, float seconds);
  static TweenHandle scale(GameObject& target, float uniform, float seconds);
  static TweenHandle rotate(GameObject& target, Vec3 eulerTo, float seconds);
  static TweenHandle rotateLocal(GameObject& target, Vec3 eulerTo, float seconds);
  static TweenHandle rotateZ(GameObject& target, float angle, float seconds);
  // Travels to `to` in `jumps` hops that rise `height` above the straight line.
  static TweenHandle jump(GameObject& target, Vec3 to, float height, int jumps, float seconds);
  static TweenHandle color(GameObject& target, Color to, float seconds);
  static TweenHandle alpha(GameObject& target, float to, float seconds);
  static TweenHandle fill(GameObject& target, float to, float seconds);
  // A float driver. Prefer the form with an owner: the tween ends when the owner is
  // destroyed, so the function never outlives what it captured.
  static TweenHandle value(float from, float to, float seconds, std::function<void(float)> fn);
  static TweenHandle value(GameObject& owner, float from, float to, float seconds,
                           std::function<void(float)> fn);

  static void stopAll(GameObject& target);
  static int stopById(std::string_view id);
  static bool isTweening(const GameObject& target);
  // Plays every enabled TweenAnimation set up with this id; returns how many.
  static int playById(std::string_view id);
};

}  // namespace engine
