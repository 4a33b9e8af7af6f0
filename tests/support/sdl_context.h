#pragma once
// SDL with no display for tests that draw: an offscreen software renderer
// and the default fonts, as the app would have them.

#include <memory>

#include "app/display.h"
#include "app/font_cache.h"
#include "app/sdl_system.h"

namespace testsupport {

class SdlContext {
 public:
  explicit SdlContext(int width = 405, int height = 720);

  SDL_Renderer* renderer() const { return display_->renderer(); }
  app::Display& display() { return *display_; }
  app::FontCache& fonts() { return fonts_; }
  // The ARGB colour of one pixel of what has been drawn.
  SDL_Color PixelAt(int x, int y) const;

 private:
  app::SdlSystem sdl_{false};
  std::unique_ptr<app::Display> display_;
  app::FontCache fonts_;
};

}  // namespace testsupport
