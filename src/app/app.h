#pragma once
// The program around an engine: SDL, the display (a window, or memory when
// there is no display or when asked), fonts, art, the audio back end, the
// window system's device services, and the frame loop of the engine attached
// to it (a game run's, or one of its own for the widget gallery). Each frame
// polls SDL's events into the engine, steps it, draws the 3D scene (with the
// GPU) and the UI over it and presents them, at most 60 times a second.
//
// Quitting always goes through the engine: whoever posts AppEvent::Quit
// (closing the window does) lets the quit listeners run (saved state is
// written), and the loop ends after that frame.
//
// A frame that would look exactly as the one on screen is neither drawn nor
// presented, so an idle screen costs almost nothing.
//
// Screenshots, counted and driven runs (--screenshot, --frames, --drive)
// step the game by a fixed 1/60 s a frame, so frame N shows the same moment
// on any machine.

#include <functional>
#include <memory>

#include <filesystem>
#include "app/app_options.h"
#include "app/display.h"
#include "app/drive_script.h"
#include "app/font_cache.h"
#include "app/font_metrics.h"
#include "app/frame_pacer.h"
#include "app/sdl_input.h"
#include "app/sdl_system.h"
#include "app/sprite_cache.h"
#include "app/ui_renderer.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/time/frame_clock.h"

namespace app {

class App {
 public:
  static constexpr int kFramesPerSecond = 60;

  // Throws std::runtime_error when SDL or the display cannot start.
  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // One frame: SDL's events, an engine step, the UI drawn (not yet
  // presented) unless it would look as the frame on screen does. False once
  // quit has been handed out.
  bool Frame();
  // The frame clock for the engine this app will drive: a fixed 1/60 s a
  // frame for counted runs (the app advances it), else the real one. Once,
  // for the engine then attached.
  std::unique_ptr<platform::FrameClock> MakeClock();
  // Drives `engine` from now on (its input, its quit). An engine other than
  // the app's own goes before the app does.
  void Attach(platform::Engine& engine);
  // Stops driving the attached engine (its input and its quit), which may
  // then go: an engine other than the app's own is detached before it goes.
  void Detach();
  // An engine of the app's own with the app's audio polled, attached: for
  // scenes that are not a game run (the widget gallery).
  platform::Engine& OwnEngine();
  // Shows the frame drawn; an undrawn one leaves the screen as it was.
  void Present() {
    if (drawn_) {
      display_->Present();
    }
  }
  // Frames, paced, until quit, the counted frames are done or the drive
  // script has ended; then the screenshot. The process's exit status (1 for
  // a failed drive step).
  int Run();

  // Called after each engine step, before drawing: a game restart swaps the
  // attached engine there.
  std::function<void()> afterStep;

  // The attached engine; std::logic_error when none is.
  platform::Engine& engine();
  Display& display() { return *display_; }
  UiRenderer& renderer() { return renderer_; }
  SdlInput& input() { return *input_; }
  platform::Audio& audio() { return *audio_; }
  // The folder of the save: --data-dir, or the system's per-user folder
  // (made on the first call, so a start refused before leaves none behind).
  const std::filesystem::path& dataFolder();
  // Clipboard, opening addresses, minimising, the preferred language.
  platform::DeviceSeams deviceSeams() const;
  const SpriteCache& sprites() const { return *sprites_; }
  bool running() const { return running_; }
  // The last frame was drawn (it differed from the one on screen).
  bool drawn() const { return drawn_; }

 private:
  AppOptions options_;
  SdlSystem sdl_;
  std::unique_ptr<Display> display_;
  FontCache fonts_;
  std::shared_ptr<FontMetrics> metrics_;
  std::shared_ptr<SpriteCache> sprites_;
  UiRenderer renderer_;
  std::unique_ptr<platform::Audio> audio_;
  std::filesystem::path dataFolder_;
  platform::ManualClock* fixedClock_ = nullptr;  // counted runs only; owned by the attached engine
  platform::Engine* engine_ = nullptr;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<DriveScript> drive_;  // --drive
  // OwnEngine's, with its services (audio).
  std::unique_ptr<platform::Engine> ownEngine_;
  std::unique_ptr<platform::AppServices> ownServices_;
  FramePacer pacer_{kFramesPerSecond};
  bool running_ = true;
  bool drawn_ = false;
};

}  // namespace app
