/*
 * Collects the values of a named option from the arguments in one pass, skipping arguments that do
 * not match.
 */
#include "platform/settings/command_line.h"

#include <stdexcept>

namespace platform {

std::vector<std::string> OptionValues(std::span<const std::string> args, std::string_view name) {
  std::vector<std::string> values;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == name) {
      if (i + 1 == args.size()) throw std::invalid_argument(std::string(name) + " needs a value");
      // The next argument is taken as it is, even if it looks like an option, and is not examined
      // again.
      values.push_back(args[++i]);
    } else if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
      values.emplace_back(arg.substr(name.size() + 1));
    }
  }
  return values;
}

std::optional<std::string> OptionValue(std::span<const std::string> args, std::string_view name) {
  std::vector<std::string> values = OptionValues(args, name);
  if (values.empty()) return std::nullopt;
  return std::move(values.back());
}

}  // namespace platform
