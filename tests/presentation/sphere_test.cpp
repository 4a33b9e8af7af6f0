/*
 * Drives the ball of the sphere scene through real pointer and tilt input and checks its state,
 * its flags and its place. The fixture loads the scene and keeps pointers to the ball's component
 * and the camera's shake, which the tests then read and tune. Pull leaves the pointer down with
 * the ball moved, and Release lets go, so a sling takes both calls in that order. The tests then
 * step frames or seconds to follow the ball from a sling through a throw or a glide until it is
 * free again. The last test pins a whole path as one hash.
 */
#include "presentation/sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/engine/screen.h"
#include "platform/math/fnv_hash.h"
#include "platform/render3d/camera.h"
#include "presentation/perlin_shake.h"
#include "scenes/sphere_scene.h"
#include "support/engine_harness.h"
#include "support/vec_near.h"
#include "ui/framework/ui_look.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using testsupport::Vec3Near;

// The sphere scene on the 1080 × 1920 test screen: the ball's home is the
// screen's middle, and a unit there is 166 pixels.
class SphereTest : public testsupport::EngineTest {
 protected:
  SphereTest() {
    engine().LoadScene(SphereScene(ui::Theme::Blue()));
    StepFrames(2);
    sphere = Object("Ball").GetComponent<Sphere>();
    shake = platform::Camera::main()->gameObject().GetComponent<PerlinShake>();
  }

  // The screen point of a point in the ball's plane.
  static Vec2 At(Vec2 world) {
    // Goes through the camera instead of a fixed scale, so a test can speak in world units: {1.5,
    // 0} comes out 249 pixels right of the screen's middle.
    const Vec3 screen = platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
  }
  // Press and move each get their own frame, so the ball is grabbed at `from` before the pointer
  // leaves it. The pointer stays down until Release.
  void Pull(Vec2 from, Vec2 to) {
    engine().input().PointerDown(0, At(from));
    StepFrame();
    engine().input().PointerMove(0, At(to));
    StepFrame();
  }
  void Release(Vec2 at) {
    engine().input().PointerUp(0, At(at));
    StepFrame();
  }
  Vec3 Ball() const { return sphere->transform().localPosition; }

  Sphere* sphere = nullptr;
  PerlinShake* shake = nullptr;
};

TEST_F(SphereTest, StartsFreeAtHomeAndNotThrown) {
  EXPECT_EQ(sphere->state(), Sphere::State::Free);
  EXPECT_FALSE(sphere->isBeingThrown);
  EXPECT_FALSE(sphere->isHeld);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, APressBesideTheBallDoesNotGrabIt) {
  Pull({1.5f, 0}, {2, 0});
  EXPECT_FALSE(sphere->isHeld);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, APullIsHeldWithinTheRadiusOfHome) {
  // This pull is 0.5 long (a 3-4-5 triangle), inside the radius of 1, so the ball sits under the
  // pointer. The later move to 3 below home is cut to 1 in the same direction.
  Pull({0, 0}, {0.3f, 0.4f});
  EXPECT_TRUE(sphere->isHeld);
  EXPECT_TRUE(Vec3Near(Ball(), {0.3f, 0.4f, 0}, 1e-2f));
  engine().input().PointerMove(0, At({0, -3}));
  StepFrame();
  EXPECT_TRUE(Vec3Near(Ball(), {0, -1, 0}, 1e-3f)) << "held at the radius";
}

TEST_F(SphereTest, APullIsMeasuredFromAHomeAwayFromTheOrigin) {
  sphere->spawnPosition = {0.6f, 0.3f, 0};
  sphere->transform().localPosition = sphere->spawnPosition;
  StepFrame();
  // The pointer ends 2.4 right of home and the ball is held 1 from it, at 0.6 + 1 = 1.6. Measured
  // from the origin it would stop near x = 1.
  Pull({0.6f, 0.3f}, {3, 0.3f});
  EXPECT_TRUE(Vec3Near(Ball(), {1.6f, 0.3f, 0}, 1e-3f)) << "the radius from home, not from the origin";
  Release({3, 0.3f});
  ASSERT_TRUE(StepUntil([&] { return sphere->state() == Sphere::State::Free; }, 600));
  EXPECT_TRUE(Vec3Near(Ball(), {0.6f, 0.3f, 0})) << "and back home";
}

TEST_F(SphereTest, AShortPullGoesHomeAtOnceWithoutASling) {
  Pull({0, 0}, {0.05f, 0});
  Release({0.05f, 0});
  EXPECT_EQ(sphere->state(), Sphere::State::Free);
  EXPECT_FALSE(sphere->isBeingThrown);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, ASlingPassesHomeHitsAWallShakesTheCameraAndGlidesHome) {
  Pull({0, 0}, {-2, 0});
  Release({-2, 0});
  EXPECT_EQ(sphere->state(), Sphere::State::Slinging);
  EXPECT_TRUE(sphere->isBeingThrown) << "from the release on";
  // Stepping ends on the first frame of the glide, so the ball's place still tells where it hit.
  // Any later and it would be on its way back.
  ASSERT_TRUE(StepUntil([&] { return sphere->state() == Sphere::State::Gliding; }, 300));
  EXPECT_GT(Ball().x, 1) << "went through home to the right wall";
  EXPECT_TRUE(shake->shaking());
  EXPECT_FALSE(sphere->isBeingThrown);
  EXPECT_TRUE(sphere->shouldLerpToOrigin);
  StepSeconds(Sphere::kGlideSeconds + 0.05);
  EXPECT_EQ(sphere->state(), Sphere::State::Free);
  EXPECT_FALSE(sphere->shouldLerpToOrigin);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, ASlingBlockedBeforeHomeEndsOnTheCollision) {
  // A post between the release point, 2 from home, and home.
  sphere->radius = 2;
  platform::GameObject& post = platform::GameObject::Create("Post");
  post.transform().localPosition = {-1, 0, 0};
  // The post is 0.1 wide around x = -1, so its near face is at -1.05 and a ball stopped by it has
  // its centre left of that. Its height of 3 leaves no way round for a ball flung along y = 0.
  post.AddComponent<platform::BoxCollider>().size = {0.1f, 3, 2};
  Pull({0, 0}, {-3, 0});  // through the post: kinematic while held
  Release({-3, 0});
  ASSERT_TRUE(StepUntil([&] { return sphere->state() == Sphere::State::Gliding; }, 120));
  EXPECT_LT(Ball().x, -1) << "stopped by the post, short of home";
  StepSeconds(Sphere::kGlideSeconds + 0.05);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, ASlingThatNeverArrivesEndsInTimeAndTheThrowGlidesHome) {
  sphere->flingStrength = 0;  // nothing pulls it home
  Pull({0, 0}, {-1, 0});
  Release({-1, 0});
  // The margin of 0.1 s takes the ball past the sling's time limit but must stay shorter than
  // kThrownSeconds, or the state would already have moved on from Thrown.
  StepSeconds(Sphere::kSlingSeconds + 0.1);
  EXPECT_EQ(sphere->state(), Sphere::State::Thrown);
  StepSeconds(Sphere::kThrownSeconds + Sphere::kGlideSeconds + 0.1);
  EXPECT_EQ(sphere->state(), Sphere::State::Free);
  EXPECT_TRUE(Vec3Near(Ball(), {}));
}

TEST_F(SphereTest, ACollisionWhileNotThrownNeitherShakesNorSendsHome) {
  engine().input().SetAcceleration({1, 0, 0});  // tilted to the right
  StepSeconds(3);
  EXPECT_GT(Ball().x, 2) << "rolled against the right wall";
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(sphere->state(), Sphere::State::Free);
}

// A seeded run of tilts and pulls, the ball's place every frame to a
// ten-thousandth: any change to the ball's physics or states shows here.
TEST_F(SphereTest, ASeededRunTakesThePinnedPath) {
  // The draws must keep their number and order, since each one shifts all that follow; the braces
  // below fix the order as x, then y. The standard fixes the generator's sequence but leaves the
  // distribution's arithmetic to the library, so the pinned hash belongs to the library it was
  // taken with.
  std::mt19937 random(20261225);
  std::uniform_real_distribution<float> tilt(-0.3f, 0.3f);
  std::uniform_real_distribution<float> pull(-1.5f, 1.5f);
  platform::FnvHash hash;
  for (int round = 0; round < 6; ++round) {
    engine().input().SetAcceleration({tilt(random), tilt(random), 0});
    StepSeconds(0.5);
    engine().input().SetAcceleration({});
    // Lets the ball settle near home before the next pull; after 600 frames the round goes on
    // either way.
    StepUntil([&] { return sphere->state() == Sphere::State::Free && Length(Ball()) < 0.5f; }, 600);
    // The press starts from where the ball is now, not from home, so that it lands on the ball.
    const Vec2 from{Ball().x, Ball().y};
    const Vec2 to{pull(random), pull(random)};
    Pull(from, to);
    Release(to);
    for (int frame = 0; frame < 240; ++frame) {
      StepFrame();
      // Rounded to whole ten-thousandths, 0.25 becomes 2500, so smaller float noise mostly stays
      // out of the hash. The state goes in too, to catch a change of state that leaves the path
      // alone.
      hash.Value(static_cast<std::int32_t>(std::lround(Ball().x * 1e4f)));
      hash.Value(static_cast<std::int32_t>(std::lround(Ball().y * 1e4f)));
      hash.Value(static_cast<int>(sphere->state()));
    }
  }
  EXPECT_EQ(hash.value(), 17116086595318275363u);
}

}  // namespace
