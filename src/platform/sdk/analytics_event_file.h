#pragma once
// Where the analytics stand-ins deliver: every event as one JSON line,
//   {"time":"2026-03-05T17:04:09.120Z","event":"level_achieved","parameters":{"level":"3"}}
// appended to a file in the data folder and flushed at once, so a reader
// sees each event as soon as it is logged.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, long long> value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsEventFile {
 public:
  explicit AnalyticsEventFile(std::filesystem::path file);

  // valueToSum is written only when given.
  void Write(const std::string& event, const AnalyticsParameters& parameters,
             std::optional<double> valueToSum = std::nullopt);
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace platform
