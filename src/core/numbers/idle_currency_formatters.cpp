/*
 * Writes amounts as text in three forms that differ in their number patterns and suffixes. Each
 * Formater hands Written a lambda that picks the suffix from the display exponent, by table
 * look-up or as a written exponent once the tables' range is passed.
 */
#include "core/numbers/idle_currency_formatters.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/numbers/number_pattern.h"

namespace MyCurrency {
namespace {

// The frame all three forms share: "0" for an amount of exponent 0 below
// 0.001, the number alone below 1000, else the mantissa and a suffix for the
// display exponent. The suffix is written after the mantissa in one buffer,
// so the text is built once.
template <class Suffix>
std::string Written(IdleCurrency value, std::string_view belowThousand, std::string_view pattern, Suffix appendSuffix) {
  // Format leaves an exponent of 0 or a multiple of 3, apart from clamping at the 32-bit limit;
  // the table indexes below rely on that.
  const IdleCurrency shown = IdleCurrency::Format(value);
  const double m = shown.Value();
  const std::int32_t e = shown.Exp();
  if (e == 0 && m < 0.001) return "0";
  if (e < 3) return FormatDouble(m, belowThousand);
  char buffer[kOptionalDecimalsBuffer + 32];
  char* end = WriteOptionalDecimals(m, OptionalDecimals(pattern), buffer);
  // Without a result in the buffer the text is built as a string, so appendSuffix must accept
  // either kind of append function.
  if (end == nullptr) {
    std::string text = FormatDouble(m, pattern);
    appendSuffix([&text](std::string_view piece) { text.append(piece); }, e);
    return text;
  }
  // end is captured by reference, so a second piece lands right after the first.
  appendSuffix([&end](std::string_view piece) { end = std::copy(piece.begin(), piece.end(), end); }, e);
  return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

template <class Append>
void AppendExponent(Append append, std::int32_t e) {
  char digits[16] = {'+', 'e'};
  append(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits + 2, digits + sizeof digits, e).ptr - digits)));
}

}  // namespace

std::string IdleCurrencyToShortString::Formater(IdleCurrency value, std::string_view format) const {
  return Written(value, "#", format, [](auto append, std::int32_t e) {
    if (e <= 14) {
      // Exponents 3 to 12 give indexes 0 to 3.
      append(PremitiveAlphapets[static_cast<std::size_t>(e / 3 - 1)]);
    } else if (e <= 480) {
      // Two letters count in base 26: exponent 96 gives k = 27, entries 1 and 1; exponent 480
      // gives k = 155, entries 5 and 25.
      const auto k = static_cast<std::size_t>((e - 15) / 3);
      append(FutureAlphapets[k / 26]);
      append(FutureAlphapets[k % 26]);
    } else {
      AppendExponent(append, e);
    }
  });
}

std::string IdleCurrencyToLongString::Formater(IdleCurrency value) const {
  return Written(value, "#.##", "#.##", [](auto append, std::int32_t e) {
    if (e <= 14) {
      append(" ");
      append(PremitiveSuffixes[static_cast<std::size_t>(e / 3 - 1)]);
    } else if (e <= 240) {
      append(" ");
      // Exponents 15 to 240 give indexes 0 to 75, so the limit and the table have to change
      // together.
      append(FutureSuffixes[static_cast<std::size_t>((e - 15) / 3)]);
    } else {
      AppendExponent(append, e);
    }
  });
}

std::string IdleCurrencyToExponentForm::Formater(IdleCurrency value) const {
  // No names here: 1500 has display exponent 3 and ends in "+e3".
  return Written(value, "#.##", "#.##", [](auto append, std::int32_t e) { AppendExponent(append, e); });
}

}  // namespace MyCurrency
