#pragma once
// The device services the game calls as statics: sending the app to the home
// screen, and the run's device for screens that open links. They reach the run's Device, which the run attaches; with none
// attached (a test without a device) the request is only logged.

namespace platform {

class Device;

class NativeFeatures {
 public:
  NativeFeatures() = delete;

  // The device the statics act on, for the run; null detaches it.
  static void Attach(Device* device);

  // The attached device (links, share, clipboard, the data folder); null
  // when none is.
  static Device* device();

  // Brings up the home screen; the process keeps running.
  static void minimizeApp();
};

}  // namespace platform
