/*
 * Appends events to a file as one JSON object per line. The constructor opens the stream once and
 * reports nothing itself; Write builds a line, flushes it and reports a stream that does not work.
 */
#include "platform/sdk/analytics_event_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace platform {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  // The returned length is where the milliseconds are appended: "2026-03-05T17:04:09" is 19
  // characters, and ".120Z" goes in from index 19.
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

AnalyticsEventFile::AnalyticsEventFile(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ignored;
  // The error can be ignored here: without the folder the open fails too, and the first Write logs
  // that.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  out_.open(file_, std::ios::app | std::ios::binary);
}

void AnalyticsEventFile::Write(const std::string& event, const AnalyticsParameters& parameters,
                               std::optional<double> valueToSum) {
  nlohmann::ordered_json line = {{"time", UtcNow()}, {"event", event}};
  if (valueToSum) line["valueToSum"] = *valueToSum;
  // Made an object explicitly, so an event without parameters gets {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // A name that occurs twice keeps its last value.
  for (const auto& parameter : parameters)
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  line["parameters"] = std::move(values);

  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
  // failed_ remembers the result of the last write, so a lasting failure is logged once and not
  // for every event.
  if (!out_ && !failed_) Log::Error("ANALYTICS", "cannot write events to '" + file_.string() + "'");
  failed_ = !out_;
}

}  // namespace platform
