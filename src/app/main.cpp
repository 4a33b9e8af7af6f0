// quillory: the game in a window (or drawn offscreen), the widget gallery
// behind --gallery, and the headless game behind --headless.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "headless/headless_console.h"
#include "platform/device/app_version.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "run/game_run.h"
#include "scenes/gallery_scene.h"

namespace {

int RunGallery(app::App& app, const app::AppOptions& options) {
  app.OwnEngine().LoadScene(
      GalleryScene(options.brownTheme ? GalleryTheme::Brown() : GalleryTheme::Blue(), app.audio()));
  return app.Run();
}

int RunGame(app::App& app, const app::AppOptions& options) {
  platform::Settings settings = platform::LoadSettings(options.contentDir / "settings.json");
  platform::ApplyOverrides(settings, options.settingOverrides);
  GameRun run({.contentDir = options.contentDir,
               .dataDir = app.dataFolder(),
               .settings = std::move(settings),
               .clock = app.MakeClock(),
               .wallClock = nullptr,
               .deviceSeams = app.deviceSeams(),
               .audio = &app.audio(),
               .notify = nullptr});
  app.Attach(run.engine());
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    // The headless game reads its own options.
    if (arg == "--headless") return RunHeadless(args, app::DefaultContentDir(), std::cin, std::cout, std::cerr);
    if (arg == "--help" || arg == "-h") {
      std::printf("Quillory %s\n%s", std::string(platform::AppVersion()).c_str(), app::AppUsage().c_str());
      return 0;
    }
  }
  try {
    const app::AppOptions options = app::ParseAppOptions(args);
    app::App app(options);
    return options.gallery ? RunGallery(app, options) : RunGame(app, options);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "quillory: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    platform::Log::Error("APP", error.what());
    return 1;
  }
}
