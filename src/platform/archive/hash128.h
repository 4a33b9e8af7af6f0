#pragma once
// A 128-bit version of a downloadable archive, written as 32 hexadecimal
// digits (the form the remote list uses and the cache's folder name).

#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

struct Hash128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  // Exactly 32 hexadecimal digits, either case; nothing else.
  static std::optional<Hash128> TryParse(std::string_view text);
  // As TryParse; std::invalid_argument naming the text when it is not one.
  static Hash128 Parse(std::string_view text);
  // 32 lower-case hexadecimal digits.
  std::string ToString() const;

  auto operator<=>(const Hash128&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hash128& hash);

// The value of one hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(char c);

}  // namespace platform
