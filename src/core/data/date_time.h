#pragma once
// Dates as the game saves them: texts of the form "MM/dd/yyyy HH:mm:ss"
// (invariant culture, 24-hour clock, no time zone). Milliseconds are kept in
// memory but not in the text. The date type is the engine's local date and
// time.

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"

using DateTime = platform::DateTime;

// "03/05/2021 17:04:09".
std::string FormatDateTime(DateTime value);
// Exactly that pattern, with a real calendar date and time; nothing otherwise.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The current local date and time: the running engine's wall clock (which
// tests set), or the system's when no engine runs.
DateTime LocalNow();
// The same moment in UTC: what the game measures absences with, since local
// time jumps at a daylight-saving change or a new zone.
DateTime UtcNow();
