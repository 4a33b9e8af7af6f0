#include "app/app_options.h"

#include <charconv>
#include <stdexcept>

#include "platform/device/device.h"

namespace app {

namespace {

int ParsePositive(const std::string& option, const std::string& text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0) {
    throw std::invalid_argument(option + " needs a positive whole number, got '" + text + "'");
  }
  return value;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
#ifdef QUILLORY_DEFAULT_CONTENT_DIR
  return QUILLORY_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  options.contentDir = DefaultContentDir();
  options.dataDir = platform::DataFolderFromArgs(args, {});
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) {
        throw std::invalid_argument(arg + " needs a value");
      }
      return args[++i];
    };
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--offscreen") {
      options.offscreen = true;
    } else if (arg == "--data-dir") {
      value();  // read by DataFolderFromArgs
    } else if (arg.starts_with("--data-dir=")) {
      // read by DataFolderFromArgs
    } else if (arg == "--gallery") {
      options.gallery = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--brown") {
      options.brownTheme = true;
    } else if (arg == "--screenshot") {
      options.screenshot = value();
      options.fixedStep = true;
    } else if (arg == "--frames") {
      options.frames = ParsePositive(arg, value());
      options.fixedStep = true;
    } else if (arg == "--width") {
      options.width = ParsePositive(arg, value());
    } else if (arg == "--height") {
      options.height = ParsePositive(arg, value());
    } else if (arg == "--set") {
      options.settingOverrides.push_back("--set");
      options.settingOverrides.push_back(value());
    } else if (arg == "--content") {
      options.contentDir = value();
    } else if (arg == "--font") {
      options.latinFont = value();
    } else if (arg == "--cjk-font") {
      options.cjkFont = value();
    } else {
      throw std::invalid_argument("unknown option '" + arg + "'; see --help");
    }
  }
  return options;
}

std::string AppUsage() {
  return "usage: quillory [options]\n"
         "  --gallery            the widget gallery in place of the game\n"
         "  --brown              the gallery in the brown theme\n"
         "  --set key=value      a deployment setting of content/settings.json (repeatable)\n"
         "  --fullscreen         full screen in place of a 405 x 720 window\n"
         "  --width N --height N window size in pixels\n"
         "  --offscreen          draw in memory with the software renderer, no window\n"
         "  --screenshot FILE    write the last frame as PNG, then quit\n"
         "  --frames N           quit after N frames (1 with --screenshot)\n"
         "  --data-dir DIR       the folder for saved state and logs\n"
         "  --content DIR        the content folder\n"
         "  --font FILE          the Latin font (DejaVu Sans)\n"
         "  --cjk-font FILE      the Chinese fallback font (WenQuanYi Micro Hei)\n"
         "  --headless           the game core without a window, played from standard input\n"
         "                       (its own options: --content, --data-dir, --set key=value)\n";
}

}  // namespace app
