// The round-trip text form of wall-clock times.
#include "engine/LocalTime.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

using namespace std::chrono;

// Reads exactly `count` decimal digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, int count, int& out) {
  // The length is checked before the loop, so the indexing below stays inside the text. When a
  // non-digit ends the loop early, `out` holds a partial value and `pos` has not moved.
  if (pos + static_cast<std::size_t>(count) > s.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    char c = s[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(count);
  return true;
}

// Steps over `c` when it is next. Otherwise, or at the end of the text, `pos` stays where it was.
bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

// Checks no ranges, so callers pass a real date. The time of day is added as plain durations: hour
// 24 would land on 00:00 of the next day.
LocalTime LocalTime::fromWallClock(int year, unsigned month, unsigned day, int hour, int minute,
                                   int second, std::chrono::minutes offset) {
  sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  auto wall = duration_cast<Ticks>(date.time_since_epoch()) + hours{hour} + minutes{minute} +
              seconds{second};
  // The stored instant is UTC: 10:00 at +01:00 is kept as 09:00 with an offset of 60 minutes.
  return {wall - offset, offset};
}

LocalTime LocalTime::min() {
  return fromWallClock(1, 1, 1, 0, 0, 0);
}

LocalTime LocalTime::max() {
  return fromWallClock(10000, 1, 1, 0, 0, 0) + Ticks{-1};
}

std::string LocalTime::toRoundTrip() const {
  const Ticks earliest = min().sinceEpoch_, latest = max().sinceEpoch_;
  // The clamp applies to the wall clock, not the instant: min() moved to an offset of -01:00 would
  // otherwise print a year 0, which parseRoundTrip() refuses.
  Ticks wall = std::clamp(sinceEpoch_ + offset_, earliest, latest);
  // floor rounds towards the past, so `inDay` is never negative before 1970: one tick before the
  // epoch gives 1969-12-31 and 23:59:59.9999999.
  sys_days date = floor<days>(sys_time<Ticks>(wall));
  year_month_day ymd{date};
  Ticks inDay = wall - duration_cast<Ticks>(date.time_since_epoch());
  auto h = duration_cast<hours>(inDay);
  auto m = duration_cast<minutes>(inDay - h);
  auto s = duration_cast<seconds>(inDay - h - m);
  auto fraction = (inDay - h - m - s).count();
  long off = static_cast<long>(offset_.count());
  char sign = off < 0 ? '-' : '+';
  // With the sign taken out first, -90 minutes prints as -01:30; dividing the negative value would
  // put a minus in both parts.
  if (off < 0) off = -off;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                static_cast<int>(m.count()), static_cast<int>(s.count()),
                static_cast<long long>(fraction), sign, off / 60, off % 60);
  return buffer;
}

std::optional<LocalTime> LocalTime::parseRoundTrip(std::string_view s) {
  std::size_t pos = 0;
  int y, mo, d, h, mi, sec;
  if (!digits(s, pos, 4, y) || !expect(s, pos, '-') || !digits(s, pos, 2, mo) ||
      !expect(s, pos, '-') || !digits(s, pos, 2, d) || !expect(s, pos, 'T') ||
      !digits(s, pos, 2, h) || !expect(s, pos, ':') || !digits(s, pos, 2, mi) ||
      !expect(s, pos, ':') || !digits(s, pos, 2, sec))
    return std::nullopt;
  std::int64_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int count = 0;
    // An eighth digit is left unread and then fails the zone test below.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && count < 7) {
      fraction = fraction * 10 + (s[pos] - '0');
      ++pos;
      ++count;
    }
    if (count == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5000000, half a second.
    for (; count < 7; ++count) fraction *= 10;
  }
  int offsetMinutes = 0;
  if (pos < s.size() && s[pos] == 'Z') {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int oh, om;
    if (!digits(s, pos, 2, oh) || !expect(s, pos, ':') || !digits(s, pos, 2, om) || oh > 14 ||
        om > 59)
      return std::nullopt;
    offsetMinutes = sign * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                     std::chrono::day{static_cast<unsigned>(d)}};
  // fromWallClock() would accept impossible values, so they are turned away before it is called.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  LocalTime t = fromWallClock(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, sec,
                              minutes{offsetMinutes});
  return t + Ticks{fraction};
}

}  // namespace engine
