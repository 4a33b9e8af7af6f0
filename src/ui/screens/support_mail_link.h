#pragma once
// The support mail's address and its text escaping, shared by the settings
// screen and the support message popup.

#include <string>
#include <string_view>

namespace ui {

// Percent-encodes as form data does (UTF-8 bytes; letters, digits and "*-._"
// kept; a space as "+"), then every "+" becomes "%20": mail apps read "+"
// literally.
std::string EscapeUrl(std::string_view text);

// "mailto:" + the escaped address + "?subject=" + the escaped "Quillory" and
// subject + "&body=" + the escaped body.
std::string SupportMailLink(std::string_view address, std::string_view subjectSuffix, std::string_view body);

}  // namespace ui
