#pragma once
// Where frames go: a resizable window with SDL's renderer and vsync, or an
// offscreen surface drawn by SDL's software renderer (no display, tests,
// screenshots on a build machine). Both offer the same renderer.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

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
  static std::unique_ptr<Display> OpenWindow(const WindowSettings& settings);
  static std::unique_ptr<Display> OpenOffscreen(int width, int height);

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool offscreen() const { return window_ == nullptr; }
  // Offscreen: the surface the frame is drawn into (ARGB8888); else null.
  SDL_Surface* frame() const { return surface_; }

  // The drawable size in pixels (larger than the window's size on high-density screens).
  int width() const;
  int height() const;
  // Window coordinates (mouse, touch) to drawable pixels.
  float pixelsPerWindowUnit() const;

  void Present();

  // Writes what has been drawn since the last Present as PNG; false (logged) on failure.
  bool SavePng(const std::filesystem::path& file) const;
  // The current frame as a 32-bit ARGB surface, owned by the caller.
  SDL_Surface* ReadPixels() const;

 private:
  Display() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only
};

}  // namespace app
