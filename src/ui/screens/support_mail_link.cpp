/*
 * Builds a mailto link by escaping the address, the subject and the body separately, so the only
 * bare "?", "&" and "=" are the link's own separators.
 */
#include "ui/screens/support_mail_link.h"

#include "core/data/constants.h"

namespace ui {

std::string EscapeUrl(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string form;
  for (const char c : text) {
    // Unsigned, or a UTF-8 byte above 0x7F could index kHex negatively.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '*' ||
        c == '-' || c == '.' || c == '_') {
      form += c;
    } else if (c == ' ') {
      form += '+';
    } else {
      form += '%';
      form += kHex[byte >> 4];
      form += kHex[byte & 0xF];
    }
  }
  std::string escaped;
  // A "+" of the text itself is already "%2B" here.
  for (const char c : form) {
    if (c == '+') {
      escaped += "%20";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string SupportMailLink(std::string_view address, std::string_view subjectSuffix, std::string_view body) {
  return "mailto:" + EscapeUrl(address) + "?subject=" +
         EscapeUrl(std::string(Constants::APPLICATION_NAME) + std::string(subjectSuffix)) + "&body=" + EscapeUrl(body);
}

}  // namespace ui
