#pragma once
// Amount checks that allow for rounding in the last bits of a mantissa:
// 10 + 20 computed by IdleCurrency need not be bit for bit IdleCurrency(30).

#include <gtest/gtest.h>

#include <cmath>

#include "core/numbers/idle_currency.h"
#include "support/idle_currency_print.h"

namespace testsupport {

inline testing::AssertionResult AmountNear(MyCurrency::IdleCurrency actual, double expected) {
  const double real = actual.RealValue();
  const double tolerance = 1e-12 * std::max(std::fabs(expected), 1e-300);
  if (std::fabs(real - expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace testsupport
