#pragma once
// Amounts with a magnitude suffix: reads "1.5k" or "20M" from balance tables
// and writes decimal amounts in the compact text of the gameplay screen
// ("12.35k", "1.23M", "500SP"). Texts are in the invariant culture.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/numbers/coin.h"
#include "core/numbers/currency_digits.h"
#include "core/numbers/decimal.h"

namespace MyCurrency {

class CurrencyConverter {
 public:
  using Mapping = std::unordered_map<std::string, CurrencyDigits>;

  // Suffix text -> magnitude; filled on first use. Only the lower- and the
  // upper-case form of each suffix is known: k, K, thousand, THOUSAND.
  static Mapping& mapping();
  static void UpdateMapping();
  // Adds the lower- and upper-case forms of both texts; an existing key is
  // pointed at the new magnitude.
  static void AddIntoMap(const std::string& value0, const std::string& value1, CurrencyDigits digits);

  // The empty text is ONE. An unknown suffix is logged and thrown as
  // std::out_of_range.
  static CurrencyDigits GetEnumFromString(std::string_view input);
  // "1.5k" -> 1500. Digits and '.' form the number (0 when unreadable), every
  // other character the suffix, so "1.5 k" and "-5" throw.
  static Coin GetParseValue(std::string_view input);
  // value × the magnitude, by the saturating Coin operations.
  static Coin CurrencyFrom(CurrencyDigits digits, float value);

  static std::string ToCurrencyFormat(std::int64_t value);
  static std::string ToCurrencyFormat(int value);
  static std::string ToCurrencyFormat(const Decimal& value);
  static std::string FormatNumberCurrency(const Decimal& num);

  // At most two decimals and a literal '%'; the number is not scaled by 100.
  static std::string ToPercentage(int value);
  static std::string ToPercentage(float value);
  static std::string ToPercentage(std::int64_t value);
  static std::string ToPercentage(const Decimal& value);
};

}  // namespace MyCurrency
