#pragma once
// The window's command line, parsed with CLI11: --help gives the usage, an
// unknown option or a bad value is an error naming it, so a typo never
// starts the game in an unexpected mode. `--headless` hands the whole command
// line to the headless game, which has a command line and a --help of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/run_command_line.h"

namespace app {

struct AppOptions {
  // The window's size limits in pixels: a frame buffer of the largest size
  // still fits in memory on every machine the game supports.
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 8192;
  // A counted run of at most about a day at 60 frames a second.
  static constexpr int kMaxFrames = 5'000'000;

  bool fullscreen = false;
  // Draw into memory (on the GPU, else with the game's own rasteriser) even
  // where a display exists.
  bool offscreen = false;
  // Draw without the GPU, as where no OpenGL ES 3 context can be made: the
  // UI only, no 3D scene.
  bool software = false;
  // What the window shows: "game", the widget gallery ("gallery", also
  // --gallery) or the sphere test scene ("sphere").
  std::string scene = "game";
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
  std::filesystem::path contentDir = DefaultContentDir();
  std::filesystem::path latinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path cjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  bool brownTheme = false;
  // Every engine log line on standard error, not only warnings and errors.
  bool verbose = false;
  // A script of steps played between frames (app/drive_script.h); the run
  // steps by 1/60 s a frame and ends with the script.
  std::optional<std::filesystem::path> drive;
  // The --set values, key=value.
  std::vector<std::string> settingOverrides;
};

// CommandLineHelp for --help (its text the usage); std::invalid_argument
// naming the offending option otherwise.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

}  // namespace app
