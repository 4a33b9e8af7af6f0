// The programs' command lines: the arguments are the input split at NUL
// bytes. The window's parse, then the --set values on the default settings.
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "fuzz_targets.h"
#include "platform/settings/settings.h"

namespace fuzz {

void CommandLine(Input input) {
  BeginInput();
  std::vector<std::string> args;
  std::string_view rest = Text(input);
  while (!rest.empty() && args.size() < 64) {
    const auto end = rest.find('\0');
    args.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  std::vector<std::string> overrides;
  try {
    overrides = app::ParseAppOptions(args).settingOverrides;
  } catch (const std::exception&) {
    // --help and bad options end in an exception the program reports.
    overrides = args;
  }
  platform::Settings settings;
  try {
    platform::ApplyOverrides(settings, overrides);
  } catch (const std::invalid_argument&) {
  }
  (void)platform::DescribeForLog(settings);
}

}  // namespace fuzz
