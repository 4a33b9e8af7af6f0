#pragma once
// Reading options from the program's arguments (argv without the program
// name). An option takes its value as "--name value" or "--name=value".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every value given to the option, in order. Throws std::invalid_argument
// when the option ends the arguments without a value.
std::vector<std::string> OptionValues(std::span<const std::string> args, std::string_view name);
// The last value given to the option, if any.
std::optional<std::string> OptionValue(std::span<const std::string> args, std::string_view name);

}  // namespace platform
