#pragma once
// EXPECT_TRUE(Vec3Near(actual, expected)): points and directions equal to a
// small tolerance, so float rounding through a rotation does not fail a test.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/vector.h"

namespace testsupport {

inline testing::AssertionResult Vec3Near(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-3f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.z - expected.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testsupport
