#pragma once
// A double of at least 1 divided by 10 until it is below 1, counting the
// divisions: the mantissa and exponent of every amount converted in. Each
// division rounds, and the roundings add up to a different last bit from
// one correctly rounded division by 10^k in most cases, so the result is
// defined by the steps themselves.

#include <cstdint>
#include <limits>

namespace MyCurrency::detail {

struct DividedDownResult {
  double mantissa;
  std::int32_t exponent;
};

// One division at a time: the definition. +infinity counts as the largest
// double.
inline DividedDownResult DividedDownStepwise(double value) {
  if (value > std::numeric_limits<double>::max()) value = std::numeric_limits<double>::max();
  std::int32_t exp = 0;
  while (value >= 1) {
    value /= 10;
    ++exp;
  }
  return {value, exp};
}

// The same result bit for bit, four divisions per table look-up; value >= 1.
DividedDownResult DividedDown(double value);

}  // namespace MyCurrency::detail
