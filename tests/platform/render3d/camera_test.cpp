#include "platform/render3d/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/screen.h"
#include "platform/scene/game_object.h"
#include "support/engine_harness.h"
#include "support/vec_near.h"

namespace platform {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_TRUE(testsupport::Vec3Near(actual, expected)); }

// A 400 × 800 screen, and a camera 10 units behind the origin looking at it.
class CameraTest : public testsupport::EngineTest {
 protected:
  CameraTest() { Screen::SetSize({400, 800}); }
  ~CameraTest() override { Screen::SetSize({1080, 1920}); }

  Camera& MakeCamera(const char* name = "Camera") {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.fieldOfView = 90;
    camera.transform().localPosition = {0, 0, -10};
    return camera;
  }
};

TEST_F(CameraTest, TheRayThroughTheScreenCentreRunsAlongTheCamerasForward) {
  Camera& camera = MakeCamera();
  camera.transform().LookAt({5, 0, 0});  // turned: forward is (1, 0, 2) normalised
  const Ray ray = camera.ScreenPointToRay({200, 400});
  const Vec3 forward = camera.transform().forward();
  ExpectNear(ray.direction, forward);
  ExpectNear(ray.origin, camera.transform().position() + forward * camera.nearClipPlane);
}

TEST_F(CameraTest, KnownPointsLandWhereThePerspectivePutsThem) {
  const Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
  // 10 units ahead a 90° view spans ±10 up and down and ±5 across.
  const struct {
    Vec3 world;
    Vec3 screen;
  } points[] = {
      {{0, 0, 0}, {200, 400, 10}},
      {{0, 10, 0}, {200, 0, 10}},       // the top edge
      {{-5, -10, 0}, {0, 800, 10}},     // the lower left corner
      {{2.5f, 0, 10}, {250, 400, 20}},  // twice as far: a quarter of the way to the right edge
  };
  for (const auto& point : points) {
    ExpectNear(camera.WorldToScreenPoint(point.world), point.screen);
    ExpectNear(camera.ScreenToWorldPoint(point.screen), point.world);
  }
  // Viewport points run from the lower left: (0.5, 0) is the bottom centre.
  ExpectNear(camera.ViewportToWorldPoint({0.5f, 0, 10}), {0, -10, 0});
  ExpectNear(camera.WorldToViewportPoint({5, 10, 0}), {1, 1, 10});
}

TEST_F(CameraTest, TheCurrentCameraIsTheLiveOneOfTheHighestDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), &first);
  second.depth = 1;
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Current(world()), nullptr);
}

}  // namespace
}  // namespace platform
