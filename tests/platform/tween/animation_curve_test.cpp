#include "platform/tween/animation_curve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsThroughTheKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  const AnimationCurve gentle = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(gentle.Evaluate(0.25f), 0.15625f);  // flat tangents: 3s² − 2s³
  EXPECT_FLOAT_EQ(gentle.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, KeysInAnyOrderAndHeldValuesOutsideThem) {
  const AnimationCurve curve({{1, 5, 0, 0}, {0, 1, 0, 0}, {2, -3, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1);  // midway between 5 and −3 with flat ends
  EXPECT_FLOAT_EQ(curve.Evaluate(9), -3);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
  // Leaving with slope 2 and arriving flat: above the straight line midway.
  const AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);  // h01 = 0.5, h10 · 2 = 0.25
}

}  // namespace
}  // namespace platform
