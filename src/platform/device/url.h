#pragma once

#include <string>
#include <string_view>

namespace platform {

// The scheme of an address in lower case ("https", "mailto"), or empty when
// the text does not start with one.
std::string UrlScheme(std::string_view url);

// Whether the text holds an ASCII control character or a space, which no
// address we open or fetch should carry unencoded.
bool HasControlOrSpace(std::string_view text);

}  // namespace platform
