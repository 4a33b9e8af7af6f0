/*
 * Checks only the form of a key, accepting hex digits in either case.
 */
#include "platform/sdk/ad_app_key.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsAdAppKey(std::string_view key) {
  return key.size() == 8 &&
         std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace platform
