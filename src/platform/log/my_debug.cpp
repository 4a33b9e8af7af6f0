/*
 * Passes debug messages to the engine log under the DEBUG tag, and drops them while the run's flag
 * is off.
 */
#include "platform/log/my_debug.h"

#include "platform/engine/run_context.h"
#include "platform/log/log.h"

namespace platform {

namespace {

struct DebugRunState {
  bool on = true;
};

}  // namespace

// Returned by reference, so assigning to the result switches the flag.
bool& MyDebug::IsDebugOn() { return RunContext::Get<DebugRunState>().on; }

void MyDebug::Log(std::string_view message) {
  if (IsDebugOn()) platform::Log::Info("DEBUG", message);
}

void MyDebug::LogWarning(std::string_view message) {
  if (IsDebugOn()) platform::Log::Warning("DEBUG", message);
}

void MyDebug::LogError(std::string_view message) {
  if (IsDebugOn()) platform::Log::Error("DEBUG", message);
}

}  // namespace platform
