// A tool's working sound. The tool switches this object on at each counted contact and off
// when the contact ends, which for a mask spot (whose collider goes off once it counts) is
// the very next physics phase: far too soon to hear anything from a source on this object.
// So the sound lives on a source that stays on (the tool's own), and each switch-on starts
// its clip unless the last one is still sounding: sweeping a tool over the hair snips,
// sizzles or curls without stutter, and the clip runs out by itself once the work stops.
// A tool that keeps its sound switched on for the whole of its step (the facial tools) is heard
// while the finger rubs it about: as long as this object stays on, the clip starts again
// whenever it ends while the finger holds the tool this object belongs to and moves it (over
// counted spots and the eyes too); a tool at rest, or let go, falls silent.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

class WorkingSound : public engine::Behaviour {
 public:
  // The source that plays the working clip; it must not sit on this object.
  engine::Ref<engine::AudioSource> source;

  void fields(engine::Fields& f) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Where the held tool was last frame, and how long ago it last moved.
  engine::Ref<engine::GameObject> heldTool_;
  engine::Vec3 heldAt_;
  float stillFor_ = 0;
};
