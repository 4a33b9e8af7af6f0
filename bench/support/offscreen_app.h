#pragma once
// The app drawing 1080 × 1920 frames into memory as an offscreen display
// without the GPU does (the game's own rasteriser: Mesa's software GL would
// time the driver, not the game), stepped by a fixed 1/60 s a frame, on its
// own engine or on a game run of the content (started when made), with
// silent audio and a data folder of its own that goes with it.

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "run/game_run.h"

namespace benchsupport {

class OffscreenApp {
 public:
  // `name` tells the data folders of several benchmarks apart.
  enum class Runs { OwnEngine, Game };
  explicit OffscreenApp(const std::string& name, Runs runs = Runs::OwnEngine);
  ~OffscreenApp();
  OffscreenApp(const OffscreenApp&) = delete;
  OffscreenApp& operator=(const OffscreenApp&) = delete;

  app::App& app() { return *app_; }
  // The game run (Runs::Game); null otherwise.
  GameRun* run() { return run_.get(); }

 private:
  std::filesystem::path data_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<GameRun> run_;  // goes before the app
};

}  // namespace benchsupport
