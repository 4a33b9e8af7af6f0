/*
 * Sends each log line to stderr, to an optional file and to registered sinks, all held in one
 * mutex-guarded state. Write does its own output under the lock but calls the sinks from a copy
 * after releasing it. The setters take the same lock, so they can be called while other threads
 * log.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Transfers and the remote-configuration client may report from a worker
// thread, so every access goes through one lock.
struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  LogLevel stderrDetail = LogLevel::Info;
  std::ofstream file;
  // Ids count up and are not reused after a removal, so an old id cannot remove a newer sink.
  std::uint64_t nextSinkId = 1;
  std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
};

// Takes no lock itself; callers lock its mutex before touching the other members.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "ERROR";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Info: return "INFO";
  }
  return "INFO";
}

void Log::Error(std::string_view module, std::string_view message) { Write(LogLevel::Error, module, message); }
void Log::Warning(std::string_view module, std::string_view message) { Write(LogLevel::Warning, module, message); }
void Log::Info(std::string_view module, std::string_view message) { Write(LogLevel::Info, module, message); }

void Log::Write(LogLevel level, std::string_view module, std::string_view message) {
  LogLine line{level, std::string(module), std::string(message)};
  std::string text = std::string(ToString(level)) + " " + line.module + ": " + line.message + "\n";

  std::vector<Sink> sinks;
  {
    std::lock_guard lock(State().mutex);
    LogState& state = State();
    // The detail limit applies to stderr alone; the file and the sinks receive every level.
    if (state.toStderr && level <= state.stderrDetail) std::fputs(text.c_str(), stderr);
    if (state.file.is_open()) state.file << text << std::flush;
    // With a copy, a sink may add or remove sinks without disturbing the loop below; one removed
    // meanwhile may still get this line.
    for (const auto& entry : state.sinks) sinks.push_back(entry.second);
  }
  // Sinks run outside the lock so that one may log in turn.
  for (const auto& sink : sinks) sink(line);
}

void Log::SetFile(const std::filesystem::path& path) {
  std::lock_guard lock(State().mutex);
  LogState& state = State();
  state.file.close();
  // An empty path turns file logging off, as the old file is closed by now.
  if (path.empty()) return;
  std::error_code ignored;
  // A failure here is left to show in the open: the file then stays closed and Write skips it.
  std::filesystem::create_directories(path.parent_path(), ignored);
  state.file.open(path, std::ios::app);
}

void Log::SetStderr(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

void Log::SetStderrDetail(LogLevel mostDetailed) {
  std::lock_guard lock(State().mutex);
  State().stderrDetail = mostDetailed;
}

std::uint64_t Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  std::uint64_t id = State().nextSinkId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(std::uint64_t id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  // An unknown id matches nothing and leaves the list as it was.
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
