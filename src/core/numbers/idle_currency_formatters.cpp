#include "core/numbers/idle_currency_formatters.h"

#include <cstdint>

#include "core/numbers/number_pattern.h"

namespace MyCurrency {
namespace {

// The frame all three forms share: "0" for an amount of exponent 0 below
// 0.001, the number alone below 1000, else the mantissa and a suffix for the
// display exponent.
template <class Suffix>
std::string Written(IdleCurrency value, std::string_view belowThousand, std::string_view pattern, Suffix appendSuffix) {
  const IdleCurrency shown = IdleCurrency::Format(value);
  const double m = shown.Value();
  const std::int32_t e = shown.Exp();
  if (e == 0 && m < 0.001) return "0";
  if (e < 3) return FormatDouble(m, belowThousand);
  std::string text = FormatDouble(m, pattern);
  appendSuffix(text, e);
  return text;
}

void AppendExponent(std::string& text, std::int32_t e) { text.append("+e").append(std::to_string(e)); }

}  // namespace

std::string IdleCurrencyToShortString::Formater(IdleCurrency value, std::string_view format) const {
  return Written(value, "#", format, [](std::string& text, std::int32_t e) {
    if (e <= 14) {
      text.append(PremitiveAlphapets[static_cast<std::size_t>(e / 3 - 1)]);
    } else if (e <= 480) {
      const auto k = static_cast<std::size_t>((e - 15) / 3);
      text.append(FutureAlphapets[k / 26]).append(FutureAlphapets[k % 26]);
    } else {
      AppendExponent(text, e);
    }
  });
}

std::string IdleCurrencyToLongString::Formater(IdleCurrency value) const {
  return Written(value, "#.##", "#.##", [](std::string& text, std::int32_t e) {
    if (e <= 14) {
      text.append(" ").append(PremitiveSuffixes[static_cast<std::size_t>(e / 3 - 1)]);
    } else if (e <= 240) {
      text.append(" ").append(FutureSuffixes[static_cast<std::size_t>((e - 15) / 3)]);
    } else {
      AppendExponent(text, e);
    }
  });
}

std::string IdleCurrencyToExponentForm::Formater(IdleCurrency value) const {
  return Written(value, "#.##", "#.##", AppendExponent);
}

}  // namespace MyCurrency
