/*
 * Checks the matrices and quaternions by sending points through them and comparing with results
 * worked out by hand. Inverses are multiplied back to the identity, and placement, view and
 * projection are tested on points whose image is known. Together the cases pin the conventions:
 * left-handed axes, view depth growing along +z and clip depth from −1 to 1.
 */
#include "platform/math/matrix.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"
#include "support/vec_near.h"

namespace platform {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_TRUE(testsupport::Vec3Near(actual, expected, 1e-4f)); }

struct InverseCase {
  const char* name;
  Mat4 matrix;
  friend std::ostream& operator<<(std::ostream& os, const InverseCase& c) { return os << c.name; }
};

class MatrixInverseTest : public testing::TestWithParam<InverseCase> {};

TEST_P(MatrixInverseTest, TimesItsInverseIsTheIdentity) {
  const Mat4& m = GetParam().matrix;
  Mat4 inverse;
  ASSERT_TRUE(m.Invert(inverse));
  const Mat4 both[] = {m * inverse, inverse * m};
  for (const Mat4& product : both) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Mat4::Identity().m[i], 1e-4f) << "element " << i;
  }
}

// The perspective does not end in the row 0, 0, 0, 1 as the other two do, so it needs a full 4×4
// inverse.
INSTANTIATE_TEST_SUITE_P(Cases, MatrixInverseTest,
                         testing::Values(InverseCase{"a turned, unevenly scaled placement",
                                                     Mat4::TRS({3, -2, 7}, Quat::Euler({20, 130, -35}), {2, 0.5f, 3})},
                                         InverseCase{"a perspective", Mat4::Perspective(60, 9.0f / 16, 0.3f, 1000)},
                                         InverseCase{"a view", Mat4::LookAt({4, 5, -10}, {0, 1, 0})}),
                         testsupport::CaseNames());

TEST(MatrixTest, ASquashedSpaceHasNoInverse) {
  const Mat4 flat = Mat4::Scale({1, 0, 1});
  // Starts as something other than the identity or zero, so that a failed Invert writing to its
  // output would be noticed.
  Mat4 untouched = Mat4::Translate({1, 2, 3});
  EXPECT_FALSE(flat.Invert(untouched));
  EXPECT_EQ(untouched, Mat4::Translate({1, 2, 3}));
  // Inverse has no way to report failure and gives the zero matrix instead.
  for (float v : flat.Inverse().m) EXPECT_EQ(v, 0);
}

TEST(MatrixTest, TrsScalesThenTurnsThenMoves) {
  // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, −2) and moved to (10, 0, −2). A
  // vector skips the move.
  const Mat4 m = Mat4::TRS({10, 0, 0}, Quat::Euler({0, 90, 0}), {2, 2, 2});
  // A quarter turn about y takes +x to −z.
  ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {10, 0, -2});
  ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
}

TEST(MatrixTest, APerspectiveMapsTheFrustumOntoClipSpace) {
  // With 90° the half height equals the depth and the half width is twice that. At depth 10 the
  // corner is therefore (−20, −10). Depth is not linear in between, so that row takes its z from
  // the matrix and tests x and y.
  const Mat4 p = Mat4::Perspective(90, 2, 1, 100);
  const struct {
    Vec3 view;
    Vec3 clip;
  } points[] = {
      {{0, 0, 1}, {0, 0, -1}},   // the near plane's centre
      {{0, 0, 100}, {0, 0, 1}},  // the far plane's centre
      {{2, 1, 1}, {1, 1, -1}},   // the near plane's upper right corner (tan 45° · aspect 2)
      {{-20, -10, 10}, {-1, -1, p.MultiplyPoint({0, 0, 10}).z}},  // a lower left corner, farther in
  };
  for (const auto& point : points) ExpectNear(p.MultiplyPoint(point.view), point.clip);
}

TEST(MatrixTest, LookAtPutsTheTargetStraightAhead) {
  const Vec3 eye{0, 0, -10};
  const Mat4 view = Mat4::LookAt(eye, {0, 0, 0});
  ExpectNear(view.MultiplyPoint3x4({0, 0, 0}), {0, 0, 10});
  // Left-handed: right stays right and up stays up when looking along +z.
  ExpectNear(view.MultiplyPoint3x4({1, 2, 0}), {1, 2, 10});
  // From the side, looking along −x: the world's +z is on the viewer's right.
  const Mat4 side = Mat4::LookAt({10, 0, 0}, {0, 0, 0});
  // The point is one unit to the right and ten ahead.
  ExpectNear(side.MultiplyPoint3x4({0, 0, 1}), {1, 0, 10});
}

TEST(QuatTest, LookRotationTurnsForwardOntoTheDirection) {
  // The last two directions are parallel to the y axis, where an up vector along y cannot fix the
  // roll. The lengths vary because the direction need not be normalized.
  const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {0, 1, 0}, {0, -5, 0}};
  for (const Vec3 d : directions) {
    const Quat q = Quat::LookRotation(d);
    ExpectNear(q * Vec3::Forward(), Normalize(d));
    // Up must stay a unit vector at right angles to the direction; the roll around it is left
    // open.
    EXPECT_NEAR(Length(q * Vec3::Up()), 1, 1e-4f);
    EXPECT_NEAR(Dot(q * Vec3::Up(), Normalize(d)), 0, 1e-4f);
  }
}

}  // namespace
}  // namespace platform
