/*
 * Builds the real app around a temporary data folder and drives it frame by frame, as a player at
 * a screen would. Input helpers queue SDL events, StepFrames lets the app consume them and draw,
 * and the rectangle and pixel helpers then inspect what was drawn. So a test loads a scene or
 * starts a game first, steps frames, and looks last. A missing object or graphic both records a
 * test failure and throws, since there is nothing to return.
 */
#include "support/app_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/app_game_run.h"
#include "app/ui_renderer.h"
#include "core/data/saved_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/geometry.h"
#include "ui/screens/tutorial_manager.h"

namespace testsupport {

namespace {

// Ten seconds of game time at 1/60 s a frame; the cap turns a game that does not start into a
// failure instead of a hang.
constexpr int kMostStartFrames = 600;

app::AppOptions HarnessOptions(int width, int height, bool software, const std::filesystem::path& dataDir) {
  app::AppOptions options;
  options.offscreen = true;
  options.software = software;
  options.width = width;
  options.height = height;
  options.fixedStep = true;
  options.dataDir = dataDir;
  options.contentDir = DefaultContentDir();
  return options;
}
}  // namespace

AppHarness::AppHarness(int width, int height, bool software) {
  // The machine may have no sound card; the dummy driver opens everywhere.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app_ = std::make_unique<app::App>(HarnessOptions(width, height, software, dataDir_.path()));
  app_->OwnEngine();
}

AppHarness::AppHarness(int width, int height, const GameStart& game) {
  // Set before the app is made, because SDL reads the variable when it opens audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app_ = std::make_unique<app::App>(HarnessOptions(width, height, game.software, dataDir_.path()));
  {
    // The block ends this store's life before AppGame is built on the same folder.
    platform::Prefs store(dataDir_.path() / platform::Prefs::kFileName);
    store.SetInt(std::string(SavedKeys::theme.name), game.blueTheme ? 1 : 0);
    if (game.pastTutorial)
      store.SetInt(std::string(SavedKeys::tutorialState.name), static_cast<int>(TutorialState::END));
    store.Save();
  }
  game_ = std::make_unique<app::AppGame>(*app_, DefaultContentDir(), dataDir_.path(), game.settings);
  for (int frame = 0; frame < kMostStartFrames && !run().started(); ++frame) StepFrames(1);
  // ADD_FAILURE does not stop the test, so the constructor still completes and the test body runs.
  if (!run().started()) ADD_FAILURE() << "the game did not start in " << kMostStartFrames << " frames";
}

GameRun& AppHarness::run() { return game().run(); }

app::AppGame& AppHarness::game() {
  if (!game_) throw std::logic_error("AppHarness: no game run; use the GameStart constructor");
  return *game_;
}

AppHarness::~AppHarness() {
  // The game was built on a reference to the app, so it is destroyed first; the driver variable
  // stays set until both are gone.
  game_.reset();
  app_.reset();
  unsetenv("SDL_AUDIODRIVER");
}

void AppHarness::Load(const platform::Scene& scene) {
  app_->engine().LoadScene(scene);
  StepFrames(1);
}

void AppHarness::LoadGallery(const ui::Theme& theme, bool closePopup) {
  Load(GalleryScene(theme, app_->audio()));
  // Half a second of game time.
  StepFrames(30);  // the popup has scaled in
  if (closePopup) {
    CloseGalleryPopup();
  }
}

void AppHarness::CloseGalleryPopup() {
  // The click point comes from the last drawn frame, so the popup must already be drawn and at
  // rest, or the click would miss the button.
  Click(DrawnCentre("Canvas/Popup/Panel/Close"));
  StepFrames(20);  // and out
}

void AppHarness::StepFrames(int count) {
  for (int i = 0; i < count; ++i) {
    app_->Frame();
    app_->Present();
  }
}

platform::GameObject& AppHarness::Object(std::string_view path) {
  platform::GameObject* object = platform::GameObject::FindInScene(path);
  if (object == nullptr) {
    ADD_FAILURE() << "no active object '" << path << "'";
    throw std::runtime_error("no active object '" + std::string(path) + "'");
  }
  return *object;
}

platform::Rect AppHarness::DrawnRect(std::string_view path) {
  if (const std::optional<platform::Rect> drawn = app_->renderer().DrawnRect(Object(path))) return *drawn;
  ADD_FAILURE() << "'" << path << "' was not drawn";
  throw std::runtime_error("'" + std::string(path) + "' was not drawn");
}

// Coordinates are cut to whole pixels. The 32-bit pixel is unpacked as alpha, red, green, blue
// from the top byte down: 0xFF336699 gives red 0x33, green 0x66, blue 0x99, alpha 0xFF. A failed
// read gives zero in all four channels.
SDL_Color AppHarness::PixelAt(platform::Vec2 screen) const {
  const SDL_Rect one{static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1};
  SDL_Surface* read = app_->display().ReadPixels(&one);
  Uint32 pixel = 0;
  if (read != nullptr) {
    pixel = *static_cast<const Uint32*>(read->pixels);
    SDL_FreeSurface(read);
  }
  return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
          static_cast<Uint8>(pixel >> 24)};
}

bool AppHarness::PixelLooks(platform::Vec2 screen, platform::Color colour, int tolerance) const {
  return ColourNear(PixelAt(screen), app::ToSdlColour(colour), tolerance);
}

bool AppHarness::PixelShades(platform::Vec2 screen, platform::Color colour) const {
  const SDL_Color seen = PixelAt(screen);
  // Each channel as a share of the full colour, which therefore needs all three channels above
  // zero. Colour (1, 0.5, 0.25) seen as (204, 102, 51) gives 0.8 three times and passes; a blue of
  // 64 gives about 1.0, a spread of 0.2, and fails as another hue.
  const float shades[] = {seen.r / (255 * colour.r), seen.g / (255 * colour.g), seen.b / (255 * colour.b)};
  const auto [darkest, lightest] = std::minmax_element(std::begin(shades), std::end(shades));
  return *darkest > 0.7f && *lightest < 1.02f && *lightest - *darkest < 0.05f;
}

// Stops at the first match, but reads the display once per pixel tried, so small rectangles keep
// it quick. An empty rectangle gives false.
bool AppHarness::AnyPixelLooks(const platform::Rect& rect, platform::Color colour, int tolerance) const {
  for (float y = rect.y; y < rect.y + rect.height; y += 1) {
    for (float x = rect.x; x < rect.x + rect.width; x += 1) {
      if (PixelLooks({x, y}, colour, tolerance)) return true;
    }
  }
  return false;
}

// SDL copies the event into its queue, so the address of the parameter is enough.
void AppHarness::Push(SDL_Event event) { SDL_PushEvent(&event); }

// The event goes in as `down`, and a frame later as `up`.
void AppHarness::DownAndUp(SDL_Event event, Uint32 down, Uint32 up) {
  event.type = down;
  Push(event);
  // The frame between lets the app see press and release in separate frames.
  StepFrames(1);
  event.type = up;
  Push(event);
  StepFrames(1);
}

void AppHarness::Click(platform::Vec2 screen) {
  SDL_Event event{};
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Sint32>(std::lround(screen.x));
  event.button.y = static_cast<Sint32>(std::lround(screen.y));
  DownAndUp(event, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
}

SDL_Event AppHarness::FingerEvent(platform::Vec2 screen, SDL_FingerID finger) const {
  SDL_Event event{};
  event.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window: x 81 on a width of 405 becomes 0.2.
  event.tfinger.x = screen.x / static_cast<float>(app_->display().width());
  event.tfinger.y = screen.y / static_cast<float>(app_->display().height());
  return event;
}

void AppHarness::Tap(platform::Vec2 screen, SDL_FingerID finger) {
  DownAndUp(FingerEvent(screen, finger), SDL_FINGERDOWN, SDL_FINGERUP);
}

// Steps no frame itself, so a test can queue several fingers for the same frame.
void AppHarness::Finger(Uint32 type, platform::Vec2 screen, SDL_FingerID finger) {
  SDL_Event event = FingerEvent(screen, finger);
  event.type = type;
  Push(event);
}

bool ColourNear(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testsupport
