/*
 * Takes one reading of the system clock and splits it into calendar fields, in local time or UTC
 * as asked.
 */
#include "platform/time/wall_clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

DateTime Read(bool utc) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (utc) {
    gmtime_r(&seconds, &local);
  } else {
    localtime_r(&seconds, &local);
  }
  // Taken from the same reading as the seconds. A time before 1970 leaves a negative remainder,
  // which is passed on as 0.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             // A leap second reads as the last second of its minute.
                             local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
}

}  // namespace

DateTime SystemWallClock::Now() const { return Read(false); }
DateTime SystemWallClock::UtcNow() const { return Read(true); }

}  // namespace platform
