/*
 * Copies log lines into a vector through a sink that is registered on construction and removed on
 * destruction; the queries scan those copies.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
  platform::Log::SetStderr(false);
  // The sink holds this object's address, so it must be removed before the object goes, and the
  // object cannot be copied.
  sink_ = platform::Log::AddSink([this](const platform::LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  platform::Log::RemoveSink(sink_);
  platform::Log::SetStderr(true);
}

bool LogCapture::Has(platform::LogLevel level, std::string_view text) const {
  // Level and text must match on the same line; an empty text matches any line of the level.
  return std::any_of(lines_.begin(), lines_.end(), [&](const platform::LogLine& line) {
    return line.level == level && line.message.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const platform::LogLine& line) { return line.message.find(text) != std::string::npos; });
}

int LogCapture::Count(platform::LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const platform::LogLine& line) { return line.level == level; }));
}

}  // namespace testsupport
