#pragma once
// Where frames go. With the GPU: a resizable window drawn by OpenGL ES, or
// for a frame in memory (no display, tests, screenshots) a framebuffer on a
// hidden window of SDL's offscreen driver. Without it — the driver gives no
// ES 3 context, or the player asked for --software — a window drawn by
// SDL's renderer, or an offscreen surface drawn by the game's own
// rasteriser, with one error line saying so (none when asked for).

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/gl_device.h"
#include "app/texture_upload.h"

namespace app {

struct WindowSettings {
  std::string title = "Quillory";
  int width = 405;
  int height = 720;
  bool fullscreen = false;
};

class Display {
 public:
  // Throws std::runtime_error when SDL cannot make the window or any renderer.
  static std::unique_ptr<Display> OpenWindow(const WindowSettings& settings, bool useGpu = true);
  static std::unique_ptr<Display> OpenOffscreen(int width, int height, bool useGpu = true);

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The GPU, when frames are drawn by it; else null.
  GlDevice* gpu() const { return gpu_.get(); }
  // SDL's renderer, when frames are drawn without the GPU; else null.
  SDL_Renderer* renderer() const { return renderer_; }
  // The visible window; null offscreen.
  SDL_Window* window() const { return window_; }
  bool offscreen() const { return window_ == nullptr; }
  // Offscreen without the GPU: the surface the frame is drawn into
  // (ARGB8888); else null.
  SDL_Surface* frame() const { return surface_; }
  // What art and glyphs are made into for this display.
  PictureTarget pictures() const { return {surface_ == nullptr ? renderer_ : nullptr, gpu_ != nullptr}; }

  // The drawable size in pixels (larger than the window's size on high-density screens).
  int width() const;
  int height() const;
  // Window coordinates (mouse, touch) to drawable pixels.
  float pixelsPerWindowUnit() const;

  void Present();

  // Writes what has been drawn since the last Present as PNG; false (logged) on failure.
  bool SavePng(const std::filesystem::path& file) const;
  // The current frame, or the part of it in `area`, as a 32-bit ARGB
  // surface owned by the caller; null when it cannot be read.
  SDL_Surface* ReadPixels(const SDL_Rect* area = nullptr) const;

 private:
  Display() = default;
  // The GPU on `window`; logs why not and returns false when there is none.
  bool StartGpu(SDL_Window* window, std::optional<SDL_Point> offscreenSize);

  SDL_Window* window_ = nullptr;
  SDL_Window* hidden_ = nullptr;  // offscreen with the GPU: the context's window
  std::unique_ptr<GlDevice> gpu_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen without the GPU only
};

}  // namespace app
