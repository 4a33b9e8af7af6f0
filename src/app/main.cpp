// quillory: the game in a window (or drawn offscreen), the widget gallery
// and the sphere test scene behind --scene, and the headless game behind
// --headless.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_game_run.h"
#include "headless/headless_console.h"
#include "platform/device/app_version.h"
#include "platform/log/log.h"
#include "run/game_run.h"
#include "run/run_command_line.h"
#include "scenes/gallery_scene.h"
#include "scenes/sphere_scene.h"

namespace {

// A scene of its own on the app's engine: the gallery or the sphere.
int RunTestScene(app::App& app, const app::AppOptions& options) {
  const ui::Theme theme = options.brownTheme ? ui::Theme::Brown() : ui::Theme::Blue();
  app.OwnEngine().LoadScene(options.scene == "sphere" ? SphereScene(theme) : GalleryScene(theme, app.audio()));
  return app.Run();
}

int RunGame(app::App& app, const app::AppOptions& options) {
  // Checked before the data folder is made.
  platform::Settings settings =
      LoadRunSettings({.contentDir = options.contentDir, .dataDir = {}, .settingOverrides = options.settingOverrides});
  const app::AppGame game(app, options.contentDir, app.dataFolder(), std::move(settings));
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The headless game reads its own command line.
  if (std::find(args.begin(), args.end(), "--headless") != args.end()) {
    return RunHeadless(args, std::cin, std::cout, std::cerr);
  }
  try {
    const app::AppOptions options = app::ParseAppOptions(args);
    // The whole log goes to the file in the data folder; the terminal gets
    // what needs attention.
    platform::Log::SetStderrDetail(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
    app::App app(options);
    return options.scene == "game" ? RunGame(app, options) : RunTestScene(app, options);
  } catch (const CommandLineHelp& help) {
    std::printf("Quillory %s\n%s", std::string(platform::AppVersion()).c_str(), help.what());
    return 0;
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "quillory: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    platform::Log::Error("APP", error.what());
    return 1;
  }
}
