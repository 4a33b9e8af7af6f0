/*
 * Checks calendar arithmetic on date-times and the clocks that supply them. Dates are built from
 * parts, which are validated, then moved by seconds or subtracted. The engine's local time comes
 * from a clock that a test can set and that stepped frames move on.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/time/wall_clock.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

TEST(DateTimeTest, KeepsItsPartsAndCountsAcrossMonthAndLeapDays) {
  const DateTime leap = DateTime::FromParts(2024, 2, 28, 23, 59, 30, 250);
  // 23:59:30.250 plus 45 s crosses midnight to 00:00:15.250, and in a leap year the next day is 29
  // February.
  const DateTime next = leap.AddSeconds(45);
  EXPECT_EQ(next.year(), 2024);
  EXPECT_EQ(next.month(), 2);
  EXPECT_EQ(next.day(), 29);
  EXPECT_EQ(next.hour(), 0);
  EXPECT_EQ(next.minute(), 0);
  EXPECT_EQ(next.second(), 15);
  EXPECT_EQ(next.millisecond(), 250);
  EXPECT_EQ(next.dayOfWeek(), 4);  // a Thursday

  const DateTime newYear = DateTime::FromParts(2024, 12, 31, 23, 0, 0).AddSeconds(3600);
  EXPECT_EQ(newYear, DateTime::FromParts(2025, 1, 1));
  // 2025 has no 29 February, so the two midnights are a single day apart.
  EXPECT_DOUBLE_EQ(DateTime::FromParts(2025, 3, 1).SecondsSince(DateTime::FromParts(2025, 2, 28)), 86400);
  EXPECT_LT(leap, next);
}

TEST(DateTimeTest, RefusesDatesThatDoNotExist) {
  EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(DateTime::FromParts(2024, 13, 1), std::invalid_argument);
  // Hour 24 is refused, not rolled over to the next day.
  EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 24, 0, 0), std::invalid_argument);
}

TEST(WallClockTest, SystemClockReadsAPlausibleLocalTime) {
  const DateTime now = SystemWallClock().Now();
  EXPECT_GE(now.year(), 2024);
}

class EngineWallClockTest : public testsupport::EngineTest {};

TEST_F(EngineWallClockTest, TestsSetTheLocalTimeAndFramesMoveIt) {
  wallClock().Set(DateTime::FromParts(2024, 6, 1, 8, 0, 0));
  StepSeconds(2);
  EXPECT_NEAR(engine().LocalNow().SecondsSince(DateTime::FromParts(2024, 6, 1, 8, 0, 0)), 2, 0.001);
}

}  // namespace
}  // namespace platform
