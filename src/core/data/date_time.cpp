/*
 * Converts dates to and from the fixed 19-character save text and reads the current time. Parsing
 * narrows in three stages: length and separators, then digits, then the calendar check in
 * DateTime::FromParts. The two clock functions ask the current engine first and fall back to the
 * system clock.
 */
#include "core/data/date_time.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/time/wall_clock.h"

namespace {

// Exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > text.size()) return false;
  for (std::size_t i = pos; i < pos + width; ++i) {
    // Needed before from_chars, which would take "-5" as a number and stop quietly after the 1 in
    // "1x".
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return std::from_chars(text.data() + pos, text.data() + pos + width, out).ec == std::errc{};
}

}  // namespace

std::string FormatDateTime(DateTime value) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", value.month(), value.day(), value.year(),
                value.hour(), value.minute(), value.second());
  return text;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
      !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  try {
    // The digit checks let 02/30 through; FromParts refuses it by throwing, which becomes an empty
    // result here.
    return DateTime::FromParts(year, month, day, hour, minute, second);
  } catch (const std::invalid_argument&) {
    return std::nullopt;  // 02/30, 13/01, 24:00 …
  }
}

DateTime LocalNow() {
  // CurrentOrNull() is asked on every call, so the source follows the engine as it starts and
  // stops.
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) return engine->LocalNow();
  return platform::SystemWallClock().Now();
}

DateTime UtcNow() {
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) return engine->UtcNow();
  return platform::SystemWallClock().UtcNow();
}
