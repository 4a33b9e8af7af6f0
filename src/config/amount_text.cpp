/*
 * Splits the text at its first "-" and builds an amount only when the pieces on both sides read
 * completely. ReadAmountText is the same reading with the fallback put in place of a failure.
 */
#include "config/amount_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// The whole piece as a number: no blanks, no sign, nothing left over.
template <class Number>
bool ReadsAs(std::string_view piece, Number& value) {
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  return !piece.empty() && error == std::errc{} && end == piece.data() + piece.size();
}

}  // namespace

MyCurrency::IdleCurrency ReadAmountText(std::string_view text, MyCurrency::IdleCurrency fallback) {
  return TryReadAmountText(text).value_or(fallback);
}

std::optional<MyCurrency::IdleCurrency> TryReadAmountText(std::string_view text) {
  const std::size_t split = text.find('-');
  if (split == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(split + 1);
  double mantissa = 0;
  std::int32_t exponent = 0;
  // An infinite or NaN mantissa would parse, hence the finite test. In "1e-5-3" the first piece is
  // "1e", whose "e" is left over, so nothing is returned.
  if (!ReadsAs(text.substr(0, split), mantissa) || !std::isfinite(mantissa) ||
      !ReadsAs(rest.substr(0, rest.find('-')), exponent)) {
    return std::nullopt;
  }
  return MyCurrency::IdleCurrency(mantissa, exponent);
}
