// A tween set up in a scene file and played on start or on request (Play, or
// Tween::playById with its id):
//   {"type": "TweenAnimation", "kind": "scale", "to": [1.2, 1.2, 1], "duration": 0.4,
//    "ease": "OutBounce", "loop": "PingPong", "loopCount": 2, "playOnStart": false,
//    "id": "blackinage", "onComplete": {"target": "@Main", "method": "OnShown"}}
// `to` is the target of move, moveLocal, scale, rotate and jump; `toColor` of color;
// `toValue` of alpha and fill.
#pragma once

#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

enum class TweenKind { Move, MoveLocal, Scale, Rotate, Color, Alpha, Fill, Jump };

template <>
struct EnumNames<TweenKind> {
  static constexpr std::pair<const char*, TweenKind> values[] = {
      {"move", TweenKind::Move},   {"moveLocal", TweenKind::MoveLocal},
      {"scale", TweenKind::Scale}, {"rotate", TweenKind::Rotate},
      {"color", TweenKind::Color}, {"alpha", TweenKind::Alpha},
      {"fill", TweenKind::Fill},   {"jump", TweenKind::Jump}};
};

class TweenAnimation final : public Behaviour {
 public:
  TweenKind kind = TweenKind::Move;
  Vec3 to;
  Color toColor;
  float toValue = 0;
  float jumpHeight = 1;
  int jumps = 1;
  float duration = 1;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  int loopCount = -1;
  float delay = 0;
  bool from = false;
  bool playOnStart = true;
  bool unscaled = false;
  std::string id;
  Call onComplete;

  // Starts the tween again from the object's current value (replacing a running one).
  void Play();
  void Stop();
  bool isPlaying() const { return handle_.alive(); }

  void fields(Fields& f) override;
  void methods(Methods& m) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle handle_;
};

}  // namespace engine
