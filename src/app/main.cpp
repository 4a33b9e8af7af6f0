// quillory: opens the window and runs the engine's frame loop in it. Until the
// game's scenes exist, the window shows the widget gallery.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/gallery_scene.h"
#include "core/game/headless_console.h"
#include "platform/device/app_version.h"
#include "platform/log/log.h"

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
    const app::GalleryTheme theme = options.brownTheme ? app::GalleryTheme::Brown() : app::GalleryTheme::Blue();
    app.engine().LoadScene(app::GalleryScene(theme, app.audio()));
    return app.Run();
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "quillory: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    platform::Log::Error("APP", error.what());
    return 1;
  }
}
