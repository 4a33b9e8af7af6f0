/*
 * Keeps a plain Device pointer in the run's RunContext state and forwards the static calls through
 * it. Nothing here owns the device, so whoever attached it must call Attach(nullptr) before
 * destroying it.
 */
#include "platform/device/native_features.h"

#include "platform/device/device.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"

namespace platform {

namespace {

struct NativeFeaturesRunState {
  Device* device = nullptr;
};

NativeFeaturesRunState& RunState() { return RunContext::Get<NativeFeaturesRunState>(); }

}  // namespace

void NativeFeatures::Attach(Device* device) { RunState().device = device; }

Device* NativeFeatures::device() { return RunState().device; }

void NativeFeatures::minimizeApp() {
  if (Device* device = RunState().device) {
    device->MinimizeApp();
    return;
  }
  Log::Warning("DEVICE", "minimise requested with no device attached");
}

}  // namespace platform
