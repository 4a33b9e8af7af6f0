#pragma once
// A double narrowed to float the way the hardware does it: past the float
// range it is infinity (a plain cast would be undefined there).

#include <limits>

namespace MyCurrency {

inline float NarrowToFloat(double value) {
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace MyCurrency
