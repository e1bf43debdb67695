// Clip fields and length.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

// Names the stored fields of clips and events, and derives how long one pass lasts.
void AnimationClip::Event::fields(Fields& f) {
  f("t", t);
  f("method", method);
  f("arg", arg);
  f("target", target);
}

void AnimationClip::fields(Fields& f) {
  f("length", length);
  f("curves", curves);
  f("events", events);
}

// A positive length wins over later keys: length 0.5 with a key at 2 gives 0.5.
float AnimationClip::duration() const {
  if (length > 0) return length;
  float end = 0;
  for (const AnimationCurve& c : curves) end = std::max(end, c.endTime());
  for (const Event& e : events) end = std::max(end, e.t);
  return end;
}

}  // namespace engine
