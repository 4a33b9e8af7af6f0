#pragma once
// Magnitude names of amounts written with a suffix (1.5k, 20M). The values
// are the magnitude's place in the list, starting at 1.

#include <iosfwd>

namespace MyCurrency {

enum class CurrencyDigits {
  ONE = 1,
  TEN = 2,
  HUNDRED = 3,
  THOUSAND = 4,
  MILLION = 5,
  BILLION = 6,
  TRILLION = 7,
  QUADRILLION = 8,
  QUINTILLION = 9,
  SEXTILLION = 10,
  SEPTILLION = 11,
  OCTILLION = 12,
  NONILLION = 13,
  DECILLION = 14,
  UNDECILLION = 15,
  DUODECILLION = 16,
  TREDECILLION = 17,
  QUATTUORDECILLION = 18,
  QUINDECILLION = 19,
  SEXDECILLION = 20,
  SEPTENDECILLION = 21,
  OCTODECILLION = 22,
  NOVEDECILLION = 23,
  VIGINTILLION = 24,
};

std::ostream& operator<<(std::ostream& os, CurrencyDigits digits);

}  // namespace MyCurrency
