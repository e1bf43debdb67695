// The device clock: the system time and the zone offset the C library reports for it.
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalTime Clock::now() const {
  auto instant = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto sinceEpoch = std::chrono::duration_cast<LocalTime::Ticks>(instant.time_since_epoch());
  return {sinceEpoch, std::chrono::minutes{local.tm_gmtoff / 60}};
}

}  // namespace engine
