#pragma once
// The diagnostic logger: developer traces that reach the engine log only while
// IsDebugOn is set (on at the start of every run). The loading sequence turns
// it off for players.

#include <string_view>

namespace platform {

class MyDebug {
 public:
  static bool& IsDebugOn();

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace platform
