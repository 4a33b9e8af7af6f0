/*
 * Checks the spin of a body: a steady turn about y, scaled by one speed that all bodies share, and
 * the spin a swipe or tap gives it, which eases back to the steady one. speed() hands out a
 * reference to the shared value, so a test that needs a certain speed sets it before stepping. The
 * last test covers ContinueRotation, which has a speed of its own per object.
 */
#include "presentation/constant_body_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/game_object.h"
#include "presentation/continue_rotation.h"
#include "support/engine_harness.h"

namespace {

class ConstantBodyRotationTest : public testsupport::EngineTest {
 protected:
  ConstantBodyRotation& Body() {
    return platform::GameObject::Create("Body").AddComponent<ConstantBodyRotation>();
  }
  // The angle comes from a rotation, which cannot count whole turns, so expected turns must stay
  // below 360 degrees.
  static float Yaw(const ConstantBodyRotation& body) { return body.transform().localEulerAngles().y; }
};

TEST_F(ConstantBodyRotationTest, TurnsThirtyDegreesASecondTimesTheSharedSpeed) {
  ConstantBodyRotation::speed() = 0.5f;
  ConstantBodyRotation& body = Body();
  StepSeconds(2);
  EXPECT_NEAR(Yaw(body), 30, 0.05);  // 2 s × 30 °/s × 0.5

  ConstantBodyRotation::speed() = 0;
  StepSeconds(1);
  EXPECT_NEAR(Yaw(body), 30, 0.05) << "the settings slider at 0 stops the spin";
  body.ResetRotation();
  EXPECT_EQ(body.transform().localRotation, platform::Quat::Identity());
}

TEST_F(ConstantBodyRotationTest, ASwipesSpinEasesBackToTheSteadySpinInItsDirection) {
  ConstantBodyRotation& left = Body();
  ConstantBodyRotation& tap = Body();
  left.rotationVector.y = -500;
  tap.rotationVector.y = 0;  // counts as forwards
  // Easing slows as it nears its goal, so a long time is given to come within 0.1.
  StepSeconds(20);
  EXPECT_NEAR(left.rotationVector.y, -ConstantBodyRotation::BODY_ROTATION_SPEED, 0.1);
  EXPECT_NEAR(tap.rotationVector.y, ConstantBodyRotation::BODY_ROTATION_SPEED, 0.1);
}

TEST_F(ConstantBodyRotationTest, ATapSpinsAtFiveAndEasesToThirty) {
  ConstantBodyRotation::speed() = 1;
  ConstantBodyRotation& body = Body();
  // Equal start and end points mean no movement, which gives the slow spin of 5 rather than none.
  body.Spin(ConstantBodyRotation::ReleaseSpin(0.5f, 0.5f));
  EXPECT_EQ(body.rotationVector.y, 5);
  StepSeconds(1);
  EXPECT_GT(body.rotationVector.y, 5);
  EXPECT_LT(body.rotationVector.y, 30);
  StepSeconds(20);
  EXPECT_NEAR(body.rotationVector.y, 30, 0.1);
}

TEST_F(ConstantBodyRotationTest, ASwipesReleaseSpinIsHeldWithinItsRange) {
  struct Case {
    const char* name;
    float from, to, spin;
  };
  // A swipe to the right spins negatively. The expected sizes fit 5 + 495 × distance, so 0.4 of
  // the screen gives 203; longer swipes stop at 500, and a position that is no number counts as a
  // tap.
  for (const Case& c : {Case{"right", 0.3f, 0.7f, -203}, Case{"left", 0.7f, 0.3f, 203},
                        Case{"past_the_screen", 0.5f, 3.0f, -500}, Case{"not_a_number", 0.5f, NAN, 5}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ConstantBodyRotation::ReleaseSpin(c.from, c.to), c.spin, 1e-3);
  }
  ConstantBodyRotation& body = Body();
  body.Spin(-9000);
  EXPECT_EQ(body.rotationVector.y, -ConstantBodyRotation::kFastestSpin);
  // Infinity is ignored, not clamped: clamping would have turned the spin to the positive end.
  body.Spin(INFINITY);
  EXPECT_EQ(body.rotationVector.y, -ConstantBodyRotation::kFastestSpin) << "kept";
}

TEST_F(ConstantBodyRotationTest, ADecorationTurnsAtItsSpeedFromARandomStart) {
  ContinueRotation& still = platform::GameObject::Create("Still").AddComponent<ContinueRotation>();
  still.speed = {0, 10, 0};
  ContinueRotation& scattered = platform::GameObject::Create("Scattered").AddComponent<ContinueRotation>();
  scattered.speed = {0, 10, 0};
  scattered.randomInStart = true;
  StepSeconds(1);
  EXPECT_NEAR(still.transform().localEulerAngles().y, 10, 0.05);
  // remainder folds the difference into -180 to 180, so angles on both sides of a full turn
  // compare as neighbours.
  EXPECT_GT(std::abs(std::remainder(scattered.transform().localEulerAngles().y - 10, 360.0f)), 0.5f)
      << "started from a random turn";
}

}  // namespace
