#include "presentation/constant_body_rotation.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "support/engine_harness.h"

namespace {

class ConstantBodyRotationTest : public testsupport::EngineTest {
 protected:
  ConstantBodyRotation& Body() {
    return platform::GameObject::Create("Body").AddComponent<ConstantBodyRotation>();
  }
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
  StepSeconds(20);
  EXPECT_NEAR(left.rotationVector.y, -ConstantBodyRotation::BODY_ROTATION_SPEED, 0.1);
  EXPECT_NEAR(tap.rotationVector.y, ConstantBodyRotation::BODY_ROTATION_SPEED, 0.1);
}

}  // namespace
