#pragma once
// Brings SDL and its text and image companions up for the life of the object.
// Video is optional: with no display (or with SDL_VIDEODRIVER=offscreen or
// dummy) the app draws into a surface with SDL's software renderer.

namespace app {

class SdlSystem {
 public:
  // Throws std::runtime_error when SDL itself, SDL_ttf or SDL_image fail.
  explicit SdlSystem(bool wantVideo);
  ~SdlSystem();
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  // A real display can be opened: video came up on a driver that shows windows.
  bool hasDisplay() const { return hasDisplay_; }

 private:
  bool hasDisplay_ = false;
};

}  // namespace app
