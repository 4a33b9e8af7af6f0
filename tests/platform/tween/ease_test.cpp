/*
 * Checks the named easing curves at sample points, at their ends and outside them. A name is
 * looked up to get a type, and the type with a time gives the eased value. The samples pin down
 * each shape, while a loop over the enum checks what the curves have in common.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace platform {
namespace {

struct EaseCase {
  const char* name;
  float t;
  float value;
  // Some curves are sampled at more than one time, so the time is printed with the name.
  friend std::ostream& operator<<(std::ostream& os, const EaseCase& c) { return os << c.name << "@" << c.t; }
};

class EaseShapeTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseShapeTest, MatchesTheStandardCurve) {
  const auto type = EaseFromName(GetParam().name);
  // Stops here for an unknown name, since the next line dereferences the optional.
  ASSERT_TRUE(type.has_value());
  EXPECT_NEAR(Ease(*type, GetParam().t), GetParam().value, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Samples, EaseShapeTest, testing::Values(
    EaseCase{"linear", 0.25f, 0.25f},
    EaseCase{"easeInQuad", 0.5f, 0.25f}, EaseCase{"easeOutQuad", 0.5f, 0.75f},
    EaseCase{"easeInOutQuad", 0.25f, 0.125f}, EaseCase{"easeInOutQuad", 0.75f, 0.875f},
    EaseCase{"easeInCubic", 0.5f, 0.125f}, EaseCase{"easeOutCubic", 0.5f, 0.875f},
    EaseCase{"easeInOutCubic", 0.25f, 0.0625f},
    EaseCase{"easeInQuart", 0.5f, 0.0625f}, EaseCase{"easeOutQuart", 0.5f, 0.9375f},
    EaseCase{"easeInOutQuart", 0.25f, 0.03125f},
    EaseCase{"easeInQuint", 0.5f, 0.03125f}, EaseCase{"easeOutQuint", 0.5f, 0.96875f},
    EaseCase{"easeInOutQuint", 0.25f, 0.015625f},
    EaseCase{"easeInSine", 0.5f, 0.2928932f}, EaseCase{"easeOutSine", 0.5f, 0.7071068f},
    EaseCase{"easeInOutSine", 0.25f, 0.1464466f},
    EaseCase{"easeInExpo", 0.5f, 0.03125f}, EaseCase{"easeOutExpo", 0.5f, 0.96875f},
    EaseCase{"easeInOutExpo", 0.25f, 0.015625f},
    EaseCase{"easeInCirc", 0.5f, 0.1339746f}, EaseCase{"easeOutCirc", 0.5f, 0.8660254f},
    EaseCase{"easeInOutCirc", 0.25f, 0.0669873f},
    // Back dips below the start and overshoots the end.
    EaseCase{"easeInBack", 0.5f, -0.0876975f}, EaseCase{"easeOutBack", 0.5f, 1.0876975f},
    EaseCase{"easeInOutBack", 0.25f, -0.0996818f}, EaseCase{"easeInOutBack", 0.75f, 1.0996818f},
    EaseCase{"easeInElastic", 0.5f, -0.015625f}, EaseCase{"easeOutElastic", 0.5f, 1.015625f},
    EaseCase{"easeInOutElastic", 0.25f, 0.0119694f},
    EaseCase{"easeInBounce", 0.5f, 0.234375f}, EaseCase{"easeOutBounce", 0.5f, 0.765625f},
    EaseCase{"easeOutBounce", 1 / 2.75f, 1.0f}, EaseCase{"easeInOutBounce", 0.25f, 0.1171875f}),
                         testsupport::CaseNames());

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndIsFoundByItsName) {
  // Relies on the enum counting up from 0 without gaps and ending with easeInOutBounce. A curve
  // added after that one would not be covered until this bound is moved.
  for (int i = 0; i <= static_cast<int>(EaseType::easeInOutBounce); ++i) {
    const auto type = static_cast<EaseType>(i);
    const std::string name(EaseName(type));
    EXPECT_EQ(EaseFromName(name), type) << name;
    EXPECT_NEAR(Ease(type, 0), 0, 1e-6f) << name;
    EXPECT_NEAR(Ease(type, 1), 1, 1e-6f) << name;
    // Compared exactly: a clamped time is the very same input, so no rounding can differ.
    EXPECT_EQ(Ease(type, -1), Ease(type, 0)) << name << ": time is clamped";
    EXPECT_EQ(Ease(type, 2), Ease(type, 1)) << name;
  }
}

// The lookup is exact: a capital letter or a trailing space is enough to miss.
TEST(EaseTest, UnknownNamesAreNotGuessed) {
  EXPECT_FALSE(EaseFromName("EaseOutBack").has_value());
  EXPECT_FALSE(EaseFromName("easeOutBack ").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace platform
