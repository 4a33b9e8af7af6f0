/*
 * Builds an app that draws offscreen in software at 1080 × 1920, with its own temporary data
 * directory. It runs either on the app's own engine or on an attached game run, which is stepped
 * until it reports that it has started.
 */
#include "support/offscreen_app.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/app_game_run.h"

namespace benchsupport {

namespace {
constexpr int kMostStartFrames = 600;
}  // namespace

OffscreenApp::OffscreenApp(const std::string& name, Runs runs)
    : data_(std::filesystem::temp_directory_path() / ("quillory-bench-" + name + "-" + std::to_string(getpid()))) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::AppOptions options;
  options.offscreen = true;
  options.software = true;
  options.width = 1080;
  options.height = 1920;
  options.fixedStep = true;
  options.dataDir = data_;
  options.contentDir = DefaultContentDir();
  app_ = std::make_unique<app::App>(options);
  if (runs == Runs::OwnEngine) {
    app_->OwnEngine();
    return;
  }
  run_ = std::make_unique<GameRun>(app::GameRunOptionsFor(*app_, options.contentDir, data_, {}));
  app_->Attach(run_->engine());
  // Stops at the first started frame; the limit turns an endless wait into an exception.
  for (int frame = 0; frame < kMostStartFrames && !run_->started(); ++frame) app_->Frame();
  if (!run_->started()) throw std::runtime_error("the game did not start in " + std::to_string(kMostStartFrames) + " frames");
}

// The app lets go of the run's engine before the run is destroyed, and the data directory goes
// last, once neither can use it.
OffscreenApp::~OffscreenApp() {
  if (run_) app_->Detach();
  run_.reset();
  app_.reset();
  std::filesystem::remove_all(data_);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace benchsupport
