#pragma once
// The program's command line. Unknown options are errors so a typo never
// starts the game in an unexpected mode.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool fullscreen = false;
  // Draw into memory with the software renderer even where a display exists.
  bool offscreen = false;
  bool gallery = false;
  // Kept for the game's windowless mode; the window code never sets it.
  bool headless = false;
  int width = 405;
  int height = 720;
  // Write the last of `frames` frames here as PNG, then quit.
  std::optional<std::filesystem::path> screenshot;
  // Quit after this many frames (with a screenshot: 1 when not given).
  std::optional<int> frames;
  // Step the game by 1/60 s a frame whatever the clock says: set for counted
  // runs (--frames, --screenshot) and by tests.
  bool fixedStep = false;
  // --data-dir; empty: the system's per-user folder.
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::filesystem::path latinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path cjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  bool brownTheme = false;
  // The --set arguments, as the deployment settings read them.
  std::vector<std::string> settingOverrides;
};

// The folder the build found content/ in; --content overrides it.
std::filesystem::path DefaultContentDir();

// Throws std::invalid_argument naming the offending argument.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

std::string AppUsage();

}  // namespace app
