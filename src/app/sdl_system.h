#pragma once
// Brings SDL and its text and image companions up for the life of the object.
// Video is optional: with no display SDL falls back to its offscreen driver
// (whose hidden windows still get a GPU context from Mesa's EGL), and asked
// for offscreen it starts that driver even where a display exists. With the
// dummy driver, or no video at all, the app draws without the GPU.

namespace app {

class SdlSystem {
 public:
  // Throws std::runtime_error when SDL itself, SDL_ttf or SDL_image fail.
  explicit SdlSystem(bool offscreen);
  ~SdlSystem();
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  // A real display can be opened: video came up on a driver that shows windows.
  bool hasDisplay() const { return hasDisplay_; }

 private:
  bool hasDisplay_ = false;
};

}  // namespace app
