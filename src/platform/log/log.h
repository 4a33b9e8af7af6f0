#pragma once
// The engine log: errors, warnings and notes of the engine and the game, always
// on. Lines go to stderr and, once a file is set, to a file in the data folder
// (a game run sets quillory.log there).
// Each line carries its module tag ("NET: ...") so a reader sees where it came
// from. Tests attach a sink to read which error was reported.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Error, Warning, Info };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string module;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Error(std::string_view module, std::string_view message);
  static void Warning(std::string_view module, std::string_view message);
  static void Info(std::string_view module, std::string_view message);
  static void Write(LogLevel level, std::string_view module, std::string_view message);

  // Appends every later line to this file (created with its folders); an empty
  // path closes it.
  static void SetFile(const std::filesystem::path& path);
  static void SetStderr(bool enabled);
  // Standard error shows lines up to this level of detail (Info: all of
  // them, the default; Warning: warnings and errors); the file and the sinks
  // see every line.
  static void SetStderrDetail(LogLevel mostDetailed);

  // Sinks see every line; the id removes the sink again.
  static std::uint64_t AddSink(Sink sink);
  static void RemoveSink(std::uint64_t id);
};

std::string_view ToString(LogLevel level);

}  // namespace platform
