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
          .notify = nullptr};
}

}  // namespace app
