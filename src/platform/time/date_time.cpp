/*
 * Stores a date and time as one count of milliseconds since 0001-01-01 00:00. FromParts packs
 * checked fields into that count, and the accessors work each field out again on every call:
 * CivilFromMs finds the date and MsOfDay the time within the day. Both round towards the earlier
 * day, so they agree for counts before year one as well.
 */
#include "platform/time/date_time.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

using namespace std::chrono;

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 0001-01-01 to the civil date.
std::int64_t DaysFromCivil(int y, int m, int d) {
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  const year_month_day origin{year{1}, January, day{1}};
  // The origin itself gives 0, and 0001-01-02 gives 1.
  return (sys_days(date) - sys_days(origin)).count();
}

year_month_day CivilFromMs(std::int64_t ms) {
  const year_month_day origin{year{1}, January, day{1}};
  std::int64_t days = ms / kMsPerDay;
  // Integer division truncates towards zero, so a negative remainder means one day earlier: -1 ms
  // gives day 0, corrected to -1, the last day before the origin.
  if (ms % kMsPerDay < 0) --days;
  return year_month_day(sys_days(origin) + std::chrono::days(days));
}

std::int64_t MsOfDay(std::int64_t ms) {
  const std::int64_t rest = ms % kMsPerDay;
  // Shifts a negative remainder into 0 to 86399999, so -1 ms reads as 23:59:59.999.
  return rest < 0 ? rest + kMsPerDay : rest;
}

}  // namespace

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  // ok() knows month lengths and leap years, so 2023-02-29 is refused while 2024-02-29 passes.
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) {
    throw std::invalid_argument("not a valid date and time: " + std::to_string(y) + "-" + std::to_string(mo) + "-" +
                                std::to_string(d) + " " + std::to_string(h) + ":" + std::to_string(mi) + ":" +
                                std::to_string(s));
  }
  // For 0001-01-02 01:00 this is 86400000 + 3600000 = 90000000. The LL suffix makes the sum
  // 64-bit.
  return DateTime(DaysFromCivil(y, mo, d) * kMsPerDay + ((h * 60 + mi) * 60 + s) * 1000LL + ms);
}

int DateTime::year() const { return static_cast<int>(CivilFromMs(ms_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CivilFromMs(ms_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CivilFromMs(ms_).day())); }
int DateTime::hour() const { return static_cast<int>(MsOfDay(ms_) / 3'600'000); }
// For 01:30 the day holds 5400000 ms, which is 90 whole minutes, and 90 % 60 leaves 30.
int DateTime::minute() const { return static_cast<int>(MsOfDay(ms_) / 60'000 % 60); }
int DateTime::second() const { return static_cast<int>(MsOfDay(ms_) / 1000 % 60); }
int DateTime::millisecond() const { return static_cast<int>(MsOfDay(ms_) % 1000); }

int DateTime::dayOfWeek() const {
  return static_cast<int>(weekday(sys_days(CivilFromMs(ms_))).c_encoding());
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Rounds to the nearest millisecond, so 1.2346 seconds adds 1235 ms; negative seconds move back
  // in time.
  return DateTime(ms_ + static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

}  // namespace platform
