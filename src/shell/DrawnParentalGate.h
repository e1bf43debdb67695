// The game's parental gate: each request opens the gate's pop-up (prefab:ParentalGate) over
// the current scene, unless the settings switch the gate off ("parental_gate.enabled": false),
// in which case the request goes through at once. While a gate is open, further requests are
// dropped: a child tapping a link button again does not stack gates.
#pragma once

#include "platform/ParentalGate.h"

class DrawnParentalGate final : public platform::ParentalGate::Backend {
 public:
  static constexpr const char* kTemplate = "ParentalGate";
  static constexpr const char* kEnabledSetting = "parental_gate.enabled";

  void ask(std::function<void()> onPassed) override;
};
