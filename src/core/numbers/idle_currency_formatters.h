#pragma once
// The three text forms of an amount. Each starts from the display form
// (IdleCurrency::Format): below 1000 the plain number, otherwise 1 <= m < 1000
// with an exponent E that is a multiple of 3. Amounts of exponent 0 below
// 0.001 read "0". Digits are invariant ('.' point), like every number text.

#include <array>
#include <string>
#include <string_view>

#include "core/numbers/idle_currency.h"

namespace MyCurrency {

// 1.5K, 15M, 1aa … 1fz, then 1+e483. The game's own formatter.
class IdleCurrencyToShortString : public IIdleCurrencyFormatter {
 public:
  static constexpr std::array<std::string_view, 4> PremitiveAlphapets{"K", "M", "B", "T"};
  static constexpr std::array<std::string_view, 26> FutureAlphapets{
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static constexpr IdleCurrency oneK{0.1, 4};

  std::string ToReadbleString(IdleCurrency value) const override { return Formater(value); }
  // `format` is the pattern of the mantissa from 1000 on; below, the whole
  // number is written with "#".
  std::string Formater(IdleCurrency value, std::string_view format = "#.##") const;
};

// 1.5 Thousand, 1 Quadrillion … 1 Novemseptuagintillion, then 1+e243.
class IdleCurrencyToLongString : public IIdleCurrencyFormatter {
 public:
  static constexpr std::array<std::string_view, 4> PremitiveSuffixes{"Thousand", "Million", "Billion", "Trillion"};
  // FutureSuffixes[i] names 10^(15 + 3i).
  static constexpr std::array<std::string_view, 76> FutureSuffixes{
      "Quadrillion", "Quintillion", "Sextillion", "Septillion", "Octillion", "Nonillion", "Decillion",
      "Undecillion", "Duodecillion", "Tredecillion", "Quattuordecillion", "Quindecillion", "Sexdecillion",
      "Septendecillion", "Octodecillion", "Novemdecillion", "Vigintillion", "Unvigintillion", "Duovigintillion",
      "Trevigintillion", "Quattuorvigintillion", "Quinvigintillion", "Sexvigintillion", "Septenvigintillion",
      "Octovigintillion", "Novemvigintillion", "Trigintillion", "Untrigintillion", "Duotrigintillion",
      "Tretrigintillion", "Quattuortrigintillion", "Quintrigintillion", "Sextrigintillion", "Septentrigintillion",
      "Octotrigintillion", "Novemtrigintillion", "Quadragintillion", "Unquadragintillion", "Duoquadragintillion",
      "Trequadragintillion", "Quattuorquadragintillion", "Quinquadragintillion", "Sexquadragintillion",
      "Septenquadragintillion", "Octaquadragintillion", "Novemquadragintillion", "Quinragintillion",
      "Unquinquagintillion", "Duoquinquagintillion", "Trequinquagintillion", "Quattuorquinquagintillion",
      "Quinquinquagintillion", "Sexquinquagintillion", "Septenquinquagintillion", "Octoquinquagintillion",
      "Novemquinquagintillion", "Sexagintillion", "Unsexagintillion", "Duosexagintillion", "Tresexagintillion",
      "Quattuorsexagintillion", "Quinsexagintillion", "Sexsexagintillion", "Septsexagintillion",
      "Octosexagintillion", "Novemsexagintillion", "Septuagintillion", "Unseptuagintillion",
      "Duoseptuagintillion", "Treseptuagintillion", "Quattuorseptuagintillion", "Quinseptuagintillion",
      "Sexseptuagintillion", "Septseptuagintillion", "Octoseptuagintillion", "Novemseptuagintillion"};

  std::string ToReadbleString(IdleCurrency value) const override { return Formater(value); }
  std::string Formater(IdleCurrency value) const;
};

// 1.5+e3, 25+e6; below 1000 the number itself.
class IdleCurrencyToExponentForm : public IIdleCurrencyFormatter {
 public:
  // Kept with the long form's names; this form writes no names.
  static constexpr std::array<std::string_view, 4> PremitiveSuffixes = IdleCurrencyToLongString::PremitiveSuffixes;

  std::string ToReadbleString(IdleCurrency value) const override { return Formater(value); }
  std::string Formater(IdleCurrency value) const;
};

}  // namespace MyCurrency
