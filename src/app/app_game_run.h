#pragma once
// What a game run needs from the app that drives it: the app's frame clock,
// its window system's device services and its audio back end; and the game
// as the app plays it, a run made again whenever the game asks for a restart.

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "platform/settings/settings.h"
#include "run/game_run.h"

namespace app {

GameRunOptions GameRunOptionsFor(App& app, std::filesystem::path contentDir, std::filesystem::path dataDir,
                                 platform::Settings settings);

// The game run the app drives. After each engine step it takes the game's
// restart request: the run is detached and destroyed (its saves written),
// and a new one is made on the same folders and attached, starting on the
// request's state when it has one.
class AppGame {
 public:
  AppGame(App& app, std::filesystem::path contentDir, std::filesystem::path dataDir, platform::Settings settings);
  ~AppGame();
  AppGame(const AppGame&) = delete;
  AppGame& operator=(const AppGame&) = delete;

  GameRun& run() { return *run_; }
  // Runs made so far: 1, and one more for each restart.
  int runs() const { return runs_; }

 private:
  void Make(std::optional<SavedState> startOn);
  void AfterStep();

  App& app_;
  std::filesystem::path contentDir_;
  std::filesystem::path dataDir_;
  platform::Settings settings_;
  std::unique_ptr<GameRun> run_;
  int runs_ = 0;
};

}  // namespace app
