#pragma once
// The seeded amounts the idle-currency benchmarks and the peer comparison
// run on: u × 10^k with u uniform in [1, 10) and k uniform in 0..60, the
// span of amounts a game of some hours reaches.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/numbers/idle_currency.h"

namespace benchsupport {

// splitmix64: small, seedable, the same on every platform.
inline std::uint64_t NextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

inline std::vector<double> IdleCurrencyAmounts(std::size_t count, std::uint64_t seed = 20240611) {
  std::vector<double> amounts;
  amounts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double unit = static_cast<double>(NextRandom(seed) >> 11) * 0x1.0p-53;
    const auto k = static_cast<int>(NextRandom(seed) % 61);
    amounts.push_back((1 + 9 * unit) * MyCurrency::detail::Pow10(k));
  }
  return amounts;
}

inline std::vector<MyCurrency::IdleCurrency> IdleCurrencyValues(const std::vector<double>& amounts) {
  std::vector<MyCurrency::IdleCurrency> values;
  values.reserve(amounts.size());
  for (double amount : amounts) values.emplace_back(amount);
  return values;
}

}  // namespace benchsupport
