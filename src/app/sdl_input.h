#pragma once
// SDL's events into the engine.
//
// [Pointer]   The mouse's left button and every finger are pointers of the
//             engine's one pointer model, in screen pixels: the mouse is
//             pointer 0, fingers take the lowest free ids from 0 on.
// [Wheel]     Scrolls what lies under the mouse.
// [Back]      Escape (and a phone's back button) is the engine's back key.
// [Keys]      Typed text, backspace and return go to the focused input field.
// [Lifecycle] Minimise, focus loss and the mobile will-enter-background send
//             the app to the background; restore, focus gain and
//             did-enter-foreground bring it back. Each change is posted once.
// [Quit]      Closing the window (or the system ending the app) posts quit;
//             the app's loop ends after the frame that hands it out.
//
// Pointer, wheel and back key go to the engine's Input as SDL delivers them
// (the event system hears them in the frame loop's input step); typed text
// is collected and handed to the event system in the services step, before
// any Update.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"

namespace app {

class Display;

class SdlInput {
 public:
  SdlInput(platform::Engine& engine, const Display& display);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);

  bool inBackground() const { return background_; }

 private:
  struct Queued {
    enum class Kind { Text, Backspace, Submit } kind = Kind::Text;
    std::string text{};
  };

  void Deliver();
  void Pointer(int id, platform::Vec2 position, platform::PointerPhase phase);
  void SetBackground(bool background);
  platform::Vec2 WindowToPixels(float x, float y) const;
  int FingerId(SDL_FingerID finger, bool allocate);

  platform::Engine& engine_;
  const Display& display_;
  std::uint64_t service_ = 0;
  std::vector<Queued> queue_;
  std::vector<Queued> delivering_;
  bool mouseDown_ = false;
  bool background_ = false;
  bool quitPosted_ = false;
  // Which finger holds each pointer id (0 for a free id).
  std::vector<SDL_FingerID> fingers_;
};

}  // namespace app
