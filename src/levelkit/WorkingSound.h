// A tool's working sound. The tool switches this object on at each counted contact and off
// when the contact ends, which for a mask spot (whose collider goes off once it counts) is
// the very next physics phase: far too soon to hear anything from a source on this object.
// So the sound lives on a source that stays on (the tool's own), and each switch-on starts
// its clip unless the last one is still sounding: sweeping a tool over the hair snips,
// sizzles or curls without stutter, and the clip runs out by itself once the work stops.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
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
};
