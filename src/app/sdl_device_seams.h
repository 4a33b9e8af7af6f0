#pragma once
// Fills the device services that need the window system with SDL's:
// clipboard, opening an address (never through a shell), minimising the
// window and the user's preferred language.

#include <SDL.h>

#include "platform/device/device.h"

namespace app {

// The window may be null (offscreen): minimising then does nothing.
platform::DeviceSeams MakeSdlDeviceSeams(SDL_Window* window);

}  // namespace app
