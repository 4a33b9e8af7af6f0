#pragma once
// EXPECT_TRUE(RectNear(actual, expected)): rectangles equal to a small
// tolerance, so float rounding (1.2 × 45) does not fail a layout test.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/ui/geometry.h"

namespace testsupport {

inline testing::AssertionResult RectNear(const platform::Rect& actual, const platform::Rect& expected,
                                         float tolerance = 1e-3f) {
  const bool near = std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
                    std::abs(actual.width - expected.width) <= tolerance &&
                    std::abs(actual.height - expected.height) <= tolerance;
  if (near) return testing::AssertionSuccess();
  std::ostringstream os;
  os << actual << " is not " << expected;
  return testing::AssertionFailure() << os.str();
}

}  // namespace testsupport
