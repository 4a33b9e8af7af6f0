/*
 * Wires a game run to the app's clock, device services and audio, and swaps it for a fresh one
 * from the app's after-step hook, so that each run comes with an engine and a clock of its own.
 */
#include "app/app_game_run.h"

namespace app {

GameRunOptions GameRunOptionsFor(App& app, std::filesystem::path contentDir, std::filesystem::path dataDir,
                                 platform::Settings settings) {
  return {.contentDir = std::move(contentDir),
          .dataDir = std::move(dataDir),
          .settings = std::move(settings),
          .clock = app.MakeClock(),
          .wallClock = nullptr,
          .deviceSeams = app.deviceSeams(),
          .audio = &app.audio(),
          .notify = nullptr,
          .startOn = std::nullopt};
}

AppGame::AppGame(App& app, std::filesystem::path contentDir, std::filesystem::path dataDir,
                 platform::Settings settings)
    : app_(app), contentDir_(std::move(contentDir)), dataDir_(std::move(dataDir)), settings_(std::move(settings)) {
  Make(std::nullopt);
  app_.afterStep = [this] { AfterStep(); };
}

AppGame::~AppGame() {
  app_.afterStep = nullptr;
  app_.Detach();  // the run's engine goes before the app
}

void AppGame::Make(std::optional<SavedState> startOn) {
  // The folders and settings are passed as copies, since a later restart needs them again.
  GameRunOptions options = GameRunOptionsFor(app_, contentDir_, dataDir_, settings_);
  options.startOn = std::move(startOn);
  run_ = std::make_unique<GameRun>(std::move(options));
  app_.Attach(run_->engine());
  ++runs_;
}

void AppGame::AfterStep() {
  std::optional<GameRestart> restart = run_->TakeRestart();
  if (!restart) return;
  // Detach comes first because the app holds a bare pointer to the run's engine. The request was
  // already moved out of the run, so its state outlives it.
  app_.Detach();
  run_.reset();
  Make(std::move(restart->startOn));
}

}  // namespace app
