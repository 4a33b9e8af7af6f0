#pragma once
// Number texts in the invariant culture, written the way the game's runtime
// wrote them. A double is first taken to 15 significant digits and only then
// rounded by its pattern, so 1.005 with "#.##" gives 1.01 and 999.995 gives
// 1000. Exact decimal amounts enter as their own digits.
//
// Patterns: an optional literal prefix, a number part of '#', '0', ',' and
// '.', and a literal suffix ("0.##k", "0.##\%": a backslash makes the next
// character literal). '0' is a digit always written, '#' an optional one, ','
// in the integer part groups thousands. Rounding is half away from zero.

#include <string>
#include <string_view>

namespace MyCurrency {

// value = ±0.d1d2d3… × 10^point; digits holds no leading or trailing zeros and
// is empty for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// The double rounded to `significant` digits (1 to 17).
DecimalDigits DigitsOfDouble(double value, int significant = 15);

std::string FormatPattern(const DecimalDigits& number, std::string_view pattern);

// FormatPattern(DigitsOfDouble(value, 15), pattern); "NaN", "Infinity" and
// "-Infinity" for values that have no digits.
std::string FormatDouble(double value, std::string_view pattern);

// The same for a float, which is first taken to 7 significant digits.
std::string FormatFloat(float value, std::string_view pattern);

// The number of '#' after the point of a pattern of '#'s only ("#", "#.##"),
// at most 3; -1 for any other pattern.
int OptionalDecimals(std::string_view pattern);

// FormatDouble(value, pattern) for such a pattern with `decimals` '#'s after
// the point, written into `out` (kOptionalDecimalsBuffer characters): the
// end of the text, or nullptr for magnitudes outside [1e-5, 1e15), which
// take FormatDouble. The text of every number on screen, so it skips the
// digit string and the pattern parse.
inline constexpr int kOptionalDecimalsBuffer = 48;
char* WriteOptionalDecimals(double value, int decimals, char* out);

// The general text of a double: 15 significant digits, trailing zeros
// dropped, exponent form ("1E+15", "1E-05") below 1e-4 and from 1e15 on.
std::string FormatGeneral(double value);

// The same text written into `out` (kGeneralBuffer characters); the end.
inline constexpr int kGeneralBuffer = 40;
char* WriteGeneral(double value, char* out);

}  // namespace MyCurrency
