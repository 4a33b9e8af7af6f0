/*
 * Converts between 32 hexadecimal digits and two 64-bit halves, the most significant digit first.
 * Parse relies on TryParse and only adds the exception, and ToString produces text that TryParse
 * reads back to the same value.
 */
#include "platform/archive/hash128.h"

#include <stdexcept>

namespace platform {
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Hash128> Hash128::TryParse(std::string_view text) {
  if (text.size() != 32) return std::nullopt;
  Hash128 hash;
  for (size_t i = 0; i < text.size(); ++i) {
    int digit = HexDigitValue(text[i]);
    if (digit < 0) return std::nullopt;
    std::uint64_t& half = i < 16 ? hash.high : hash.low;
    // Earlier digits move up four bits for each new one: "1f" gives 1, then 1 * 16 + 15 = 31.
    // Sixteen digits fill a half exactly, so none is shifted out.
    half = (half << 4) | static_cast<std::uint64_t>(digit);
  }
  return hash;
}

Hash128 Hash128::Parse(std::string_view text) {
  if (auto hash = TryParse(text)) return *hash;
  throw std::invalid_argument("archive version '" + std::string(text) + "' is not 32 hexadecimal digits");
}

std::string Hash128::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    text[15 - i] = kDigits[(high >> (4 * i)) & 0xF];
    text[31 - i] = kDigits[(low >> (4 * i)) & 0xF];
  }
  return text;
}

std::ostream& operator<<(std::ostream& out, const Hash128& hash) { return out << hash.ToString(); }

}  // namespace platform
