// The sphere scene drawn by the GPU (Mesa's software driver) at 405 × 720,
// in both themes: the ball in the theme's accent in the middle of its frame
// of walls, the hint above; a finger pulls it aside.

#include <gtest/gtest.h>

#include "platform/render3d/camera.h"
#include "presentation/sphere.h"
#include "scenes/sphere_scene.h"
#include "support/app_harness.h"
#include "ui/framework/ui_look.h"

namespace {

class SphereSceneTest : public testing::TestWithParam<bool> {
 protected:
  ui::Theme Theme() const { return ui::Theme::For(GetParam()); }
  testsupport::AppHarness harness_;
};

TEST_P(SphereSceneTest, DrawsTheBallAtHomeInItsFrameAndAFingerPullsIt) {
  harness_.Load(SphereScene(Theme()));
  ASSERT_NE(harness_.app().renderer().meshes(), nullptr) << "no GPU: is Mesa's software driver installed?";
  const platform::Vec2 middle{202.5f, 360};
  EXPECT_TRUE(harness_.PixelLooks(middle, Theme().accent, 6)) << "the ball, head on";
  EXPECT_TRUE(harness_.PixelLooks({202.5f, 200}, Theme().background, 6)) << "the backdrop above it";
  EXPECT_TRUE(harness_.PixelLooks({3, 360}, Theme().panel, 6)) << "the left wall";
  EXPECT_LT(harness_.DrawnRect("Canvas/Hint").y, 80) << "the hint at the top";

  // Held 1 to the right of home at most, wherever the finger goes.
  harness_.Finger(SDL_FINGERDOWN, middle, 3);
  harness_.StepFrames(1);
  harness_.Finger(SDL_FINGERMOTION, {400, 360}, 3);
  harness_.StepFrames(2);
  const Sphere& sphere = *harness_.Object("Ball").GetComponent<Sphere>();
  EXPECT_TRUE(sphere.isHeld);
  EXPECT_NEAR(sphere.transform().localPosition.x, 1, 1e-3);
  const float ballX = platform::Camera::main()->WorldToScreenPoint({1, 0, 0}).x;
  EXPECT_TRUE(harness_.PixelLooks({ballX, 360}, Theme().accent, 6)) << "drawn where it is held";
}

INSTANTIATE_TEST_SUITE_P(Themes, SphereSceneTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "blue" : "brown"; });

}  // namespace
