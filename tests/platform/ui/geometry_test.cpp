/*
 * Checks the affine map and rectangle arithmetic, including the inputs that have no inverse or no
 * overlap.
 */
#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Affine2Test, InverseUndoesTheMap) {
  const Affine2 m = Affine2::Translate({30, -4}) * Affine2::Rotate(33) * Affine2::Scale({2, 0.5f});
  Affine2 inverse;
  ASSERT_TRUE(m.Invert(inverse));
  const Vec2 back = inverse.Apply(m.Apply({7, 11}));
  EXPECT_NEAR(back.x, 7, 1e-4);
  EXPECT_NEAR(back.y, 11, 1e-4);
}

TEST(Affine2Test, ASquashedMapHasNoInverse) {
  // The nines are a marker: a failed Invert returns false and must leave the output as it was.
  Affine2 inverse{9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(Affine2::Scale({0, 1}).Invert(inverse));
  EXPECT_EQ(inverse.a, 9);
}

TEST(Affine2Test, QuarterTurnsStayExact) {
  // Compared with == and no tolerance, so rounding from sine and cosine would show.
  EXPECT_TRUE((Affine2::Rotate(180) * Affine2::Rotate(-90)).Apply({1, 0}) == (Vec2{0, 1}));
  EXPECT_TRUE(Affine2::Rotate(360).IsAxisAligned());
}

TEST(RectTest, IntersectionOfApartRectanglesIsEmpty) {
  EXPECT_EQ(Intersect({0, 0, 10, 10}, {5, -5, 10, 10}), (Rect{5, 0, 5, 5}));
  const Rect none = Intersect({0, 0, 10, 10}, {20, 0, 10, 10});
  EXPECT_EQ(none.width * none.height, 0);
}

}  // namespace
}  // namespace platform
