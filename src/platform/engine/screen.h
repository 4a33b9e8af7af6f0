#pragma once
// The display's size in pixels: one value for the whole program, set by the
// app when the window opens or changes (tests keep the 1080 × 1920 portrait
// reference or set their own). Canvases scale to it and cameras take their
// aspect from it.

#include "platform/math/vector.h"

namespace platform {

class Screen {
 public:
  Screen() = delete;
  static Vec2 Size();
  static void SetSize(Vec2 pixels);
};

}  // namespace platform
