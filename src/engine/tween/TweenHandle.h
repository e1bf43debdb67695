// The builder a tween call returns: it sets the easing, loops, delay and completion of the
// tween it names, and can stop it. It reads as ended once the tween is over; calls on an
// ended tween do nothing.
//   Tween::scale(star, 1.2f, 0.3f).ease(Ease::OutBounce).loop(Loop::PingPong, 2)
//       .onComplete(gameObject(), "OnStarShown");
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenSystem;
struct Call;
struct TweenRecord;

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& ease(Ease curve);
  // Cycles in all (a ping-pong there and back is 2); -1 loops for ever. Loop::None plays once.
  TweenHandle& loop(Loop mode, int count = -1);
  // Seconds before the tween starts (and takes its start value).
  TweenHandle& delay(float seconds);
  // Starts at the target value and goes to the current one; shows the target value at once.
  TweenHandle& from();
  // Sends the named-method message to `target` once the tween has finished.
  TweenHandle& onComplete(GameObject& target, std::string method);
  TweenHandle& onComplete(std::function<void()> fn);
  TweenHandle& onComplete(const Call& call);
  TweenHandle& id(std::string name);
  // Advances with real time, unaffected by the time scale.
  TweenHandle& unscaled(bool value = true);

  void kill();
  bool alive() const;
  explicit operator bool() const { return alive(); }

 private:
  friend class TweenSystem;
  friend class Tween;
  TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t serial)
      : system_(system), index_(index), serial_(serial) {}
  TweenSystem* system() const;
  // The record this handle names while it runs, else null.
  TweenRecord* live() const;

  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
