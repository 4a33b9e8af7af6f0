#pragma once

#include <string_view>

namespace platform {

// The ad-mediation service issues each app a key of 8 hexadecimal digits.
bool IsAdAppKey(std::string_view key);

}  // namespace platform
