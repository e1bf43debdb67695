// A moment on the device's wall clock: an instant plus the UTC offset of the zone it was read
// in, at a resolution of 100 ns, with the round-trip text form
// "2026-12-24T10:00:00.0000000+01:00" that the daily calendar stores. Differences are taken
// between instants, so two times read in different zones still compare correctly.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalTime {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  LocalTime() = default;
  // `sinceEpoch`: the instant as ticks since 1970-01-01T00:00:00Z.
  LocalTime(Ticks sinceEpoch, std::chrono::minutes offset)
      : sinceEpoch_(sinceEpoch), offset_(offset) {}
  // The wall-clock time `y-m-d h:min:s` in a zone `offset` from UTC.
  static LocalTime fromWallClock(int year, unsigned month, unsigned day, int hour, int minute,
                                 int second, std::chrono::minutes offset = {});
  // The earliest representable time (0001-01-01T00:00:00Z), the "nothing yet" value.
  static LocalTime min();
  // The latest time the text form holds (9999-12-31T23:59:59.9999999Z).
  static LocalTime max();

  Ticks sinceEpoch() const { return sinceEpoch_; }
  std::chrono::minutes offset() const { return offset_; }

  LocalTime operator+(Ticks d) const { return {sinceEpoch_ + d, offset_}; }
  LocalTime& operator+=(Ticks d) {
    sinceEpoch_ += d;
    return *this;
  }
  Ticks operator-(const LocalTime& o) const { return sinceEpoch_ - o.sinceEpoch_; }
  bool operator==(const LocalTime& o) const { return sinceEpoch_ == o.sinceEpoch_; }

  // "yyyy-MM-ddTHH:mm:ss.fffffff+HH:MM", the wall clock of its own zone. A wall clock outside
  // the years 1 to 9999 is written as the nearest end of that range, so that every text
  // written here reads back.
  std::string toRoundTrip() const;
  // Reads that form back; the fraction may have 1 to 7 digits and the zone may be "Z".
  // Anything else (a missing zone, a 31st of February, trailing text) is no time at all.
  static std::optional<LocalTime> parseRoundTrip(std::string_view text);

 private:
  Ticks sinceEpoch_{0};
  std::chrono::minutes offset_{0};
};

}  // namespace engine
