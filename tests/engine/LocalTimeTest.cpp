// The round-trip text of wall-clock times that the daily calendar stores.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/LocalTime.h"

using namespace std::chrono_literals;
using engine::LocalTime;

namespace {

TEST(LocalTime, WritesTheRoundTripFormAndReadsItBack) {
  // A tick is 100 ns, so 1234567 of them are the seven digits .1234567, and an offset of -330
  // minutes is written as -05:30.
  const LocalTime t =
      LocalTime::fromWallClock(2026, 12, 24, 10, 5, 9, -330min) + LocalTime::Ticks{1234567};
  EXPECT_EQ(t.toRoundTrip(), "2026-12-24T10:05:09.1234567-05:30");
  auto back = LocalTime::parseRoundTrip(t.toRoundTrip());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  EXPECT_EQ(back->offset(), -330min);
  EXPECT_EQ(LocalTime::min().toRoundTrip(), "0001-01-01T00:00:00.0000000+00:00");
  // The same instant written in another zone.
  auto utc = LocalTime::parseRoundTrip("2026-12-24T15:35:09.1234567Z");
  ASSERT_TRUE(utc);
  // Subtraction compares instants, not wall clocks: 10:05:09 at -05:30 is 15:35:09 in UTC, so the
  // difference is zero.
  EXPECT_EQ(*utc - t, LocalTime::Ticks{0});
  // A fraction may be read with fewer than seven digits, but it is written padded to seven.
  EXPECT_EQ(LocalTime::parseRoundTrip("2026-12-24T10:05:09.5+01:00")->toRoundTrip(),
            "2026-12-24T10:05:09.5000000+01:00");
}

TEST(LocalTime, TimesPastTheYearsTheTextHoldsAreWrittenAsItsEnds) {
  using std::chrono::hours;
  struct Case {
    LocalTime time;
    const char* written;
  };
  // Adding two hours to 23:00 on the last day would reach year 10000, and a hundred million hours
  // are over eleven thousand years. The text stops at the nearest end and keeps the time's own
  // offset.
  const Case cases[] = {
      {LocalTime::max(), "9999-12-31T23:59:59.9999999+00:00"},
      {LocalTime::fromWallClock(9999, 12, 31, 23, 0, 0) + hours{2},
       "9999-12-31T23:59:59.9999999+00:00"},
      {LocalTime::fromWallClock(2027, 1, 3, 0, 0, 0, 60min) + hours{100'000'000},
       "9999-12-31T23:59:59.9999999+01:00"},
      {LocalTime::min() + hours{-1}, "0001-01-01T00:00:00.0000000+00:00"},
      {LocalTime::fromWallClock(1, 1, 1, 0, 0, 0, 120min), "0001-01-01T00:00:00.0000000+02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(c.time.toRoundTrip(), c.written);
    // Even the last case must read back, although midnight at +02:00 on the first day lies before
    // year 1 in UTC.
    EXPECT_TRUE(LocalTime::parseRoundTrip(c.time.toRoundTrip()).has_value());
  }
}

TEST(LocalTime, AnythingElseIsNoTime) {
  for (const char* text :
       {"", "yesterday", "2026-12-24", "2026-12-24T10:05:09", "2026-02-31T10:00:00+00:00",
        "2026-12-24T24:00:00+00:00", "2026-12-24T10:00:00.+00:00", "2026-12-24T10:00:00+00:00 ",
        "24/12/2026 10:00:00", "2026-12-24T10:00:00+15:00"}) {
    // The near misses matter most: a missing offset, February 31, hour 24, a point without digits,
    // a trailing space and an offset of fifteen hours.
    SCOPED_TRACE(text);
    EXPECT_FALSE(LocalTime::parseRoundTrip(text).has_value());
  }
}

}  // namespace
