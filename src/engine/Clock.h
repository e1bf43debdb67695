// Where the runtime reads the device's wall clock. The runtime takes one in its options, so a
// test (or a tool) can put the calendar on any day it likes without waiting for it; the
// default reads the system clock in the device's own time zone.
#pragma once

#include "engine/LocalTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // The device's local date-time now.
  virtual LocalTime now() const;
};

}  // namespace engine
