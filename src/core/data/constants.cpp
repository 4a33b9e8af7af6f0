/*
 * Keeps the version text in a run-context slot, handed out by reference so callers can replace it,
 * and switches debug logging off.
 */
#include "core/data/constants.h"

#include "platform/engine/run_context.h"
#include "platform/log/my_debug.h"

namespace {

struct AppVersionSlot {
  std::string version = "1.2";
};

}  // namespace

std::string& Constants::APP_VERSION() { return platform::RunContext::Get<AppVersionSlot>().version; }

void Constants::InitDebugger() {
  platform::MyDebug::Log("InitDebugger");
  platform::MyDebug::IsDebugOn() = false;
}
