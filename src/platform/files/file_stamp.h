#pragma once

#include <string>

namespace platform {

// The current UTC time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string UtcFileStamp();

}  // namespace platform
