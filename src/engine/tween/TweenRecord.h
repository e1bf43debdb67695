// One running tween as the tween system keeps it; builders (TweenHandle) name it by slot and
// serial so that a reused slot is never mistaken for the tween that had it before.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
class Tintable;
class Transform;
class Fillable;

enum class TweenProperty : std::uint8_t {
  Position,       // world
  LocalPosition,  //
  PositionX,      // world, one axis
  PositionY,
  PositionZ,
  LocalX,
  LocalY,
  Scale,          // local
  Rotation,       // world Euler angles, interpolated as numbers (360 is a full turn)
  LocalRotation,  //
  RotationZ,      // world
  Jump,           // world position with arcs
  Color,          // tint of the first Tintable
  Alpha,          // alpha of the first Tintable
  Fill,           // fill amount of the first Fillable
  Value,          // a float handed to a function
};

// What every frame reads comes first, so that a frame's walk over the records touches as few
// cache lines as it can; what only completion and look-ups read follows.
struct TweenRecord {
  struct Value {
    float x = 0, y = 0, z = 0, w = 0;
  };

  std::uint32_t serial = 0;
  bool alive = false;
  bool started = false;
  bool fixedStart = false;  // `from`: the start value was set up front
  bool unscaled = false;
  bool hasTarget = false;
  TweenProperty property = TweenProperty::Value;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  int loopCount = 1;  // cycles in all; -1 for ever
  float duration = 1, delay = 0;
  double elapsed = 0;
  Ref<GameObject> target;
  Transform* transform = nullptr;  // the target's, read only while `target` is alive
  Value start, end;
  Ref<Component> drawn;  // the Tintable or Fillable
  Tintable* tintable = nullptr;
  Fillable* fillable = nullptr;
  float jumpHeight = 0;
  int jumps = 1;
  std::string id;
  Ref<GameObject> messageTarget;
  std::string message;
  std::function<void()> onComplete;
  bool hasCall = false;
  Call call;
  std::function<void(float)> onValue;
};

}  // namespace engine
