#pragma once
// A local civil date and time with millisecond resolution (no time zone: the
// game only ever compares local times with each other, as the player's
// clock shows them).

#include <compare>
#include <cstdint>

namespace platform {

class DateTime {
 public:
  DateTime() = default;  // 0001-01-01 00:00:00
  // Fields out of range (month 13, day 0) throw std::invalid_argument.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static DateTime FromMilliseconds(std::int64_t sinceYearOne) { return DateTime(sinceYearOne); }

  int year() const;
  int month() const;  // 1..12
  int day() const;    // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int dayOfWeek() const;  // 0 = Sunday
  std::int64_t millisecondsSinceYearOne() const { return ms_; }

  DateTime AddSeconds(double seconds) const;
  // this − other, in seconds.
  double SecondsSince(const DateTime& other) const { return static_cast<double>(ms_ - other.ms_) / 1000.0; }

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;
};

}  // namespace platform
