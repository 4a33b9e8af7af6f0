/*
 * Checks the text form of DateTime in both directions and the source of LocalNow. FormatDateTime
 * writes month/day/year and a 24-hour time; ParseDateTime reads that form back and returns an
 * empty optional for the malformed texts listed here. LocalNow takes its time from the engine that
 * is alive at the moment of the call.
 */
#include "core/data/date_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/engine/engine.h"
#include "support/case_name.h"

namespace {

TEST(DateTimeTest, WritesMonthFirstWithATwentyFourHourClock) {
  EXPECT_EQ(FormatDateTime(DateTime::FromParts(2021, 3, 5, 17, 4, 9)), "03/05/2021 17:04:09");
  EXPECT_EQ(FormatDateTime(DateTime::FromParts(1999, 12, 31, 0, 0, 0)), "12/31/1999 00:00:00");
}

TEST(DateTimeTest, ReadsBackToTheSecond) {
  // A leap day that must survive the round trip. The 750 ms are not part of the text, so the
  // expected value leaves them out.
  const DateTime withMillis = DateTime::FromParts(2024, 2, 29, 23, 59, 58, 750);
  const std::optional<DateTime> read = ParseDateTime(FormatDateTime(withMillis));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, DateTime::FromParts(2024, 2, 29, 23, 59, 58));
}

struct BadText {
  const char* text;
  friend std::ostream& operator<<(std::ostream& os, const BadText& c) { return os << '"' << c.text << '"'; }
};

class DateTimeRejectsTest : public testing::TestWithParam<BadText> {};

TEST_P(DateTimeRejectsTest, TextsNotOfTheSavedForm) { EXPECT_FALSE(ParseDateTime(GetParam().text).has_value()); }

INSTANTIATE_TEST_SUITE_P(Texts, DateTimeRejectsTest, testing::Values(
    BadText{""},
    BadText{"2021-03-05 17:04:09"},
    BadText{"3/5/2021 17:04:09"},
    BadText{"13/05/2021 17:04:09"},
    BadText{"02/30/2021 17:04:09"},
    BadText{"03/05/2021 24:00:00"},
    BadText{"03/05/2021 17:04:09 PM"},
    BadText{"0a/05/2021 17:04:09"}),
                         testsupport::CaseNames());

TEST(DateTimeTest, NowIsTheRunningEnginesWallClock) {
  const DateTime fixed = DateTime::FromParts(2030, 1, 2, 3, 4, 5);
  {
    // The engine takes over both clocks, and its scope must end before the last check.
    platform::Engine engine(std::make_unique<platform::ManualClock>(), std::make_unique<platform::ManualWallClock>(fixed));
    EXPECT_EQ(LocalNow(), fixed);
  }
  EXPECT_NE(LocalNow(), fixed);
}

}  // namespace
