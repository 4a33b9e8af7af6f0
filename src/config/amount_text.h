#pragma once
// Amounts inside configuration values, in the saved form of IdleCurrency:
// the text split at every "-", the first piece the mantissa ('.' as point,
// an optional "e" exponent), the second the exponent (a 32-bit integer),
// further pieces ignored: "2-15" is 2 × 10^15. Only that form: the
// saved-state reader's extensions ("mantissa:exponent", ',' as point) are
// for the game's own saves, and a configuration value is outside data. A
// text with no "-", or whose pieces do not read, yields the caller's
// fallback rather than an error.

#include <optional>
#include <string_view>

#include "core/numbers/idle_currency.h"

MyCurrency::IdleCurrency ReadAmountText(std::string_view text, MyCurrency::IdleCurrency fallback);
// The amount; nothing when the text is not in that form.
std::optional<MyCurrency::IdleCurrency> TryReadAmountText(std::string_view text);
