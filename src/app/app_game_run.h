#pragma once
// What a game run needs from the app that drives it: the app's frame clock,
// its window system's device services and its audio back end.

#include <filesystem>

#include "app/app.h"
#include "platform/settings/settings.h"
#include "run/game_run.h"

namespace app {

GameRunOptions GameRunOptionsFor(App& app, std::filesystem::path contentDir, std::filesystem::path dataDir,
                                 platform::Settings settings);

}  // namespace app
