#pragma once

#include <string_view>

namespace platform {

// The application version, taken from the build's project version ("1.2").
std::string_view AppVersion();

}  // namespace platform
