/*
 * Examines address text byte by byte, without parsing what follows the scheme.
 */
#include "platform/device/url.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string UrlScheme(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    const auto byte = static_cast<unsigned char>(c);
    // A character such as '/' before the colon means there is no scheme, so "a/b:c" gives empty
    // text.
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(byte));
  }
  return scheme;
}

bool HasControlOrSpace(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and count as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace platform
