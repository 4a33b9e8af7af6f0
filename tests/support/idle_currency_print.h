#pragma once
// Test output for amounts: every digit of the mantissa and the exponent.

#include <iomanip>
#include <limits>
#include <ostream>

#include "core/numbers/idle_currency.h"

namespace MyCurrency {

inline void PrintTo(const IdleCurrency& value, std::ostream* os) {
  *os << std::setprecision(std::numeric_limits<double>::max_digits10) << value.Value() << "e" << value.Exp();
}

inline std::ostream& operator<<(std::ostream& os, const IdleCurrency& value) {
  PrintTo(value, &os);
  return os;
}

}  // namespace MyCurrency
