/*
 * Turns termination signals into a flag that the program polls through StopRequested. Nothing
 * resets the flag, so it stays set after the first signal.
 */
#include "platform/device/stop_request.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

// A handler may interrupt any code, so it only writes the flag.
extern "C" void OnStopSignal(int) { g_stopRequested = 1; }

}  // namespace

void InstallStopRequestHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopRequested() { return g_stopRequested != 0; }

}  // namespace platform
