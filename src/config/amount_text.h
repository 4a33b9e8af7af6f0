#pragma once
// Amounts written in the saved form of IdleCurrency inside configuration
// values. A configuration value is outside data: a text that does not read
// as an amount yields the caller's fallback rather than an error.

#include <string_view>

#include "core/numbers/idle_currency.h"

MyCurrency::IdleCurrency ReadAmountText(std::string_view text, MyCurrency::IdleCurrency fallback);
