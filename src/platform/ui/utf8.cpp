/*
 * Turns UTF-8 bytes into code points and tells which of those allow a line break beside them.
 */
#include "platform/ui/utf8.h"

namespace platform {

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // Read without a bounds check, so the caller must keep i below text.size().
  const unsigned char lead = byte(i);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead >> 5) == 0x6    ? 2
                             : (lead >> 4) == 0xE    ? 3
                             : (lead >> 3) == 0x1E   ? 4
                                                     : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask leaves the lead byte's payload: for three bytes it is 0x0F, so E4 BD A0 gives 0x4,
  // 0x13D, then 0x4F60.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return value;
}

bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace platform
