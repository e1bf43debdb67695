// A keyframed clip: curves that move, turn, scale, tint or swap the sprite of an object and
// its children, and events that send a named-method message at a time. Clips are written
// inline in the animator's states:
//   "clip": {"length": 0.5,
//            "curves": [{"property": "scale", "keys": [{"t": 0, "value": 1}, {"t": 0.5,
//            "value": 1.2}]}], "events": [{"t": 0.5, "method": "OnOpened", "arg": 1}]}
// length 0 (the default) means the time of the last key or event. An event without a
// "target" goes to the animator's own object, as SendMessage does.
#pragma once

#include <string>
#include <vector>

#include "engine/Arg.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

struct AnimationClip {
  struct Event {
    float t = 0;
    std::string method;
    Arg arg;
    Ref<GameObject> target;
    void fields(Fields& f);
  };

  float length = 0;
  std::vector<AnimationCurve> curves;
  std::vector<Event> events;

  void fields(Fields& f);
  // Seconds of one pass.
  float duration() const;
};

}  // namespace engine
