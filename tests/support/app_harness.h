#pragma once
// The app as it runs, drawing offscreen (on the GPU through Mesa's software
// driver, or without the GPU when asked; no display needed), with a
// temporary data folder, silent audio and the game stepped by a fixed
// 1/60 s a frame. Input goes in as SDL events, so a test
// presses what a player's mouse or finger would.
//
//   testsupport::AppHarness harness;
//   harness.Load(GalleryScene(ui::Theme::Blue(), harness.app().audio()));
//   harness.Click(harness.DrawnCentre("Canvas/Page/Buttons/Clicks"));

#include <SDL.h>

#include <memory>
#include <string_view>

#include "app/app.h"
#include "app/app_game_run.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"
#include "platform/ui/color.h"
#include "run/game_run.h"
#include "scenes/gallery_scene.h"
#include "support/temp_dir.h"

namespace testsupport {

class AppHarness {
 public:
  // software: draw without the GPU, as where no GL context can be made.
  explicit AppHarness(int width = 405, int height = 720, bool software = false);
  // The game itself: a game run of the content on the harness's data folder
  // (theme by the saved flag, written before the run opens the store),
  // stepped until the game has started.
  struct GameStart {
    bool blueTheme = true;
    bool pastTutorial = false;  // a player who has finished the tutorial
    platform::Settings settings = {};
    bool software = false;
  };
  AppHarness(int width, int height, const GameStart& game);
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  app::App& app() { return *app_; }
  // The game run of the second constructor (the current one, after a
  // restart); std::logic_error without one.
  GameRun& run();
  app::AppGame& game();
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // Loads the scene and draws its first frame.
  void Load(const platform::Scene& scene);
  // The widget gallery with its popup at rest: open, or closed again through
  // its Close button.
  void LoadGallery(const ui::Theme& theme, bool closePopup = false);
  void CloseGalleryPopup();
  // Frames, each drawn and presented.
  void StepFrames(int count);

  // An active object of the scene by path; fails the test when absent.
  platform::GameObject& Object(std::string_view path);
  // Where the object's first graphic was drawn in the last frame, from the
  // renderer's own draw list (screen pixels); fails the test when not drawn.
  platform::Rect DrawnRect(std::string_view path);
  platform::Vec2 DrawnCentre(std::string_view path) { return DrawnRect(path).center(); }

  // The colour of a pixel of the last frame.
  SDL_Color PixelAt(platform::Vec2 screen) const;
  // That pixel is the colour, each channel within `tolerance` (alpha ignored).
  bool PixelLooks(platform::Vec2 screen, platform::Color colour, int tolerance = 3) const;
  // That pixel is the colour shaded evenly (a button's art darkens its colour
  // from top to bottom).
  bool PixelShades(platform::Vec2 screen, platform::Color colour) const;
  // Some pixel of the rectangle is near the colour (a text's glyphs).
  bool AnyPixelLooks(const platform::Rect& rect, platform::Color colour, int tolerance = 24) const;

  // Left button down at the point, a frame, up, a frame.
  void Click(platform::Vec2 screen);
  // A finger down and up at the point, a frame apart.
  void Tap(platform::Vec2 screen, SDL_FingerID finger = 7);
  // One finger event (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP) at the
  // point, for the next frame.
  void Finger(Uint32 type, platform::Vec2 screen, SDL_FingerID finger);
  // Pushes an event for the next frame to poll.
  static void Push(SDL_Event event);

 private:
  void DownAndUp(SDL_Event event, Uint32 down, Uint32 up);
  SDL_Event FingerEvent(platform::Vec2 screen, SDL_FingerID finger) const;

  TempDir dataDir_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<app::AppGame> game_;  // goes before the app
};

// Colour channels within `tolerance` of each other (alpha ignored).
bool ColourNear(SDL_Color a, SDL_Color b, int tolerance = 3);

}  // namespace testsupport
