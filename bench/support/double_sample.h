#pragma once
// Seeded doubles of every kind for checking conversions in: random bit
// patterns (normal, subnormal, huge, negative), u × 10^k over the whole
// range, the neighbours of every power of ten, and zeros, infinities, NaN.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/idle_currency_workload.h"

namespace benchsupport {

inline double SampleDouble(std::uint64_t& state, std::uint64_t index) {
  const std::uint64_t r = NextRandom(state);
  switch (index % 6) {
    case 0:
      return std::bit_cast<double>(r);  // any sign, any exponent, NaN and infinity now and then
    case 1:
      return std::bit_cast<double>(r >> 12);  // subnormal and zero
    case 2: {
      const double unit = 1 + 9 * (static_cast<double>(NextRandom(state) >> 11) * 0x1.0p-53);
      return unit * std::pow(10.0, static_cast<double>(r % 309));
    }
    case 3: {
      // Up to 64 units in the last place around a power of ten.
      double value = std::pow(10.0, static_cast<double>(r % 309));
      for (std::uint64_t k = (r >> 16) % 64; k > 0; --k) value = std::nextafter(value, (r >> 8) & 1 ? 0.0 : std::numeric_limits<double>::infinity());
      return value;
    }
    case 4:
      return static_cast<double>(r >> (r % 64));  // integers of every size
    default: {
      constexpr double kSpecial[] = {0.0, -0.0, 1.0, 10.0, std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::infinity(), -1.0, 0.1, 0.99999999999999989};
      return kSpecial[r % (sizeof kSpecial / sizeof kSpecial[0])];
    }
  }
}

}  // namespace benchsupport
