#pragma once
// A new run of the game inside one test (a relaunch over the same data
// folder): as a member listed first, it resets the run's state before the
// rest of the launch is made. Every test also starts and ends with a fresh
// state (run_reset.cpp).

#include "platform/engine/run_context.h"

namespace testsupport {

struct FreshRun {
  FreshRun() { platform::RunContext::Reset(); }
};

}  // namespace testsupport
