/*
 * Turns the argument list into AppOptions. CLI11 checks most values and stores them straight into
 * the options, while those declared by AddRunOptions land in a RunCommandLine and are copied over
 * at the end. Options whose mere presence changes the run go into locals first, and are carried
 * over after parsing if they were given.
 */
#include "app/app_options.h"

#include <stdexcept>

namespace app {

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  RunCommandLine run;
  std::string screenshot;
  int frames = 0;
  CLI::App cli("Quillory: the game in a window.", "quillory");
  cli.set_help_flag("--help,-h", "this text; quillory --headless --help for the game without a window");
  AddRunOptions(cli, run);
  bool gallery = false;
  auto* galleryFlag = cli.add_flag("--gallery", gallery, "the widget gallery in place of the game (--scene gallery)");
  auto* scene = cli.add_option("--scene", options.scene, "what to show: game (the default), gallery or sphere")
                    ->check(CLI::IsMember({"game", "gallery", "sphere"}))
                    ->type_name("NAME");
  // Giving both is a parse error, so neither silently overrides the other.
  galleryFlag->excludes(scene);
  cli.add_flag("--brown", options.brownTheme, "the gallery or the sphere scene in the brown theme");
  auto* fullscreen = cli.add_flag("--fullscreen", options.fullscreen, "full screen in place of a window");
  cli.add_option("--width", options.width, "window width in pixels, 64 to 8192 (405)")
      ->check(WholeNumberIn(AppOptions::kMinSide, AppOptions::kMaxSide))
      ->type_name("N");
  cli.add_option("--height", options.height, "window height in pixels, 64 to 8192 (720)")
      ->check(WholeNumberIn(AppOptions::kMinSide, AppOptions::kMaxSide))
      ->type_name("N");
  auto* offscreen =
      cli.add_flag("--offscreen", options.offscreen, "draw in memory, no window (needs --frames or --screenshot)");
  cli.add_flag("--software", options.software,
               "draw without the GPU (SDL's renderer, or the game's own rasteriser offscreen): no 3D scene");
  auto* shot = cli.add_option("--screenshot", screenshot, "write the last frame as PNG, then quit")->type_name("FILE");
  auto* counted = cli.add_option("--frames", frames, "quit after N frames, at most 5000000 (1 with --screenshot)")
                      ->check(WholeNumberIn(1, AppOptions::kMaxFrames))
                      ->type_name("N");
  // The empty description keeps the validator's own text out of the usage, which already shows
  // FILE.
  cli.add_option("--font", options.latinFont, "the Latin font (DejaVu Sans)")
      ->check(CLI::ExistingFile.description(""))
      ->type_name("FILE");
  cli.add_option("--cjk-font", options.cjkFont, "the Chinese fallback font (WenQuanYi Micro Hei)")
      ->check(CLI::ExistingFile.description(""))
      ->type_name("FILE");
  cli.add_flag("--verbose", options.verbose, "every engine log line on standard error, not only warnings and errors");
  std::string drive;
  auto* driven = cli.add_option("--drive", drive,
                                "play a script of steps between frames (wait-for, click, frames, print, shot), "
                                "for tests and demos; the run ends with it")
                     ->check(CLI::ExistingFile.description(""))
                     ->type_name("FILE");
  // Bound to no variable and not read here: declaring it lists it in --help and keeps the parser
  // from rejecting it.
  cli.add_flag("--headless")
      ->description("the game without a window, played from standard input (see quillory --headless --help)");
  fullscreen->excludes(offscreen);
  // Fills the options and locals bound above; the count() checks below mean something only after
  // this.
  ParseCommandLine(cli, args);

  if (options.offscreen && shot->count() == 0 && counted->count() == 0 && driven->count() == 0) {
    throw std::invalid_argument(
        "--offscreen draws where nobody sees it: add --frames N, --screenshot FILE or --drive FILE");
  }
  // An unset optional means "not given": --screenshot a.png alone leaves options.frames empty, and
  // adding --frames 90 sets it to 90. Either one switches to fixed steps.
  if (shot->count() > 0) {
    options.screenshot = screenshot;
    options.fixedStep = true;
  }
  if (counted->count() > 0) {
    options.frames = frames;
    options.fixedStep = true;
  }
  if (driven->count() > 0) {
    options.drive = drive;
    options.fixedStep = true;
  }
  // --scene cannot have been given as well, so this replaces only the default "game".
  if (gallery) options.scene = "gallery";
  options.contentDir = run.contentDir;
  options.dataDir = run.dataDir;
  options.settingOverrides = run.settingOverrides;
  return options;
}

}  // namespace app
