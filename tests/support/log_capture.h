#pragma once
// Records the engine log's lines for as long as it lives, so a test can assert
// which error was reported. Lines are not echoed to stderr meanwhile.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<platform::LogLine>& lines() const { return lines_; }
  // A line of this level whose message contains the text.
  bool Has(platform::LogLevel level, std::string_view text) const;
  // Any line whose message contains the text.
  bool Contains(std::string_view text) const;
  int Count(platform::LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::uint64_t sink_ = 0;
  std::vector<platform::LogLine> lines_;
};

}  // namespace testsupport
