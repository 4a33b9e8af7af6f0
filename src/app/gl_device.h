#pragma once
// The GPU: an OpenGL ES 3.0 context on an SDL window, the programs compiled
// for it, and where frames go — the window's own back buffer, or for a
// frame in memory (offscreen, tests, screenshots) a framebuffer of our own
// on a hidden window, which keeps its pixels until the next frame draws
// over them, as a surface would.
//
// SDL is asked for ES 3.0 (SDL_GL_CONTEXT_PROFILE_ES, 3.0) with a 24-bit
// depth buffer; a driver that gives more (Mesa's software one gives 3.2)
// serves as well. Pixels are read back only when asked (a screenshot, a
// test's pixel), never per frame.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/gl_api.h"
#include "app/gl_programs.h"

namespace app {

// Keeps Mesa's EGL and driver modules loaded until the process ends. Under
// AddressSanitizer a context made and destroyed leaves driver allocations
// that the leak check can only attribute once their modules are gone, and
// reports as leaks; loaded for good, what they still hold stays reachable.
// Does nothing in other builds. Call before SDL starts its video.
void KeepGlDriverResident();

class GlDevice {
 public:
  // Sets SDL's context attributes: call before the window is made.
  static void RequestContext();
  // A context on `window` (made with SDL_WINDOW_OPENGL), drawing into the
  // window, or into a framebuffer of `offscreenSize`; null with the reason
  // in `why` when the driver gives no ES 3 context or a program fails.
  static std::unique_ptr<GlDevice> Create(SDL_Window* window, std::optional<SDL_Point> offscreenSize, std::string& why);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // The target's size in pixels: the window's drawable size, or the framebuffer's.
  int width() const;
  int height() const;
  bool offscreen() const { return framebuffer_ != 0; }
  const GlPrograms& programs() const { return *programs_; }
  // "OpenGL ES 3.2 Mesa …": what the driver says it is.
  const std::string& version() const { return version_; }

  // Binds the target and sets the viewport to it: the start of a frame.
  void BeginFrame();
  // Shows the frame (a window's buffer swap; a framebuffer keeps it).
  void Present();
  // The target's pixels in `area` (all of it when null) as 32-bit ARGB,
  // rows from the top, owned by the caller; null when it cannot be read.
  SDL_Surface* ReadPixels(const SDL_Rect* area) const;

 private:
  GlDevice() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlPrograms> programs_;
  std::string version_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;  // of the framebuffer
  int height_ = 0;
};

}  // namespace app
