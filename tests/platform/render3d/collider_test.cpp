/*
 * Casts rays through Physics::Raycast and checks the collider, point, normal and distance
 * reported. The parameterised suite builds one shape per case and compares the hit with an entry
 * worked out by hand, or expects a miss. The second fixture puts several spheres on one line to
 * check which of them wins as they are switched off.
 */
#include "platform/render3d/collider.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/scene/game_object.h"
#include "support/case_name.h"
#include "support/engine_harness.h"
#include "support/vec_near.h"

namespace platform {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_TRUE(testsupport::Vec3Near(actual, expected)); }

struct Entry {
  Vec3 point;
  Vec3 normal;
};

struct CastCase {
  const char* name;
  void (*build)(GameObject&);  // puts the collider on the object, at the origin
  Ray ray;
  std::optional<Entry> entry;  // none: a miss
  friend std::ostream& operator<<(std::ostream& os, const CastCase& c) { return os << c.name; }
};

class ColliderCastTest : public testsupport::EngineTest, public testing::WithParamInterface<CastCase> {};

// A ray that starts inside a sphere, or beyond it, counts as a miss.
TEST_P(ColliderCastTest, ARayEntersTheShapeOrMissesIt) {
  GameObject& object = GameObject::Create("Shape");
  const CastCase& c = GetParam();
  c.build(object);
  RaycastHit hit;
  ASSERT_EQ(Physics::Raycast(c.ray, hit), c.entry.has_value());
  if (!c.entry) return;
  EXPECT_EQ(hit.collider, object.GetComponent<Collider>());
  ExpectNear(hit.point, c.entry->point);
  ExpectNear(hit.normal, c.entry->normal);
  // Distance runs from the ray's origin to the entry point: the head-on ball is entered at z = -2
  // from z = -10, which gives 8.
  EXPECT_NEAR(hit.distance, Length(c.entry->point - c.ray.origin), 1e-3f);
}

Ray FromFront(float x, float y) { return Ray({x, y, -10}, Vec3::Forward()); }

void Ball(GameObject& o) { o.AddComponent<SphereCollider>().radius = 2; }
// The scale turns the sphere into an ellipsoid with half axes 0.5, 3 and 0.5. At y = 2.4, (2.4 /
// 3)² = 0.64 leaves 0.36, so the ray enters at z = -0.5 × 0.6 = -0.3.
void TallBall(GameObject& o) {
  o.AddComponent<SphereCollider>();
  o.transform().localScale = {1, 6, 1};
}
// Radius 1, 6 long along y: the round ends' centres at y = ±2.
void Pill(GameObject& o) {
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.radius = 1;
  capsule.height = 6;
}
// Four long along x, it reaches x = ±2. The ray at x = 1.5 is within that length and misses
// because it passes above, at y = 0.6.
void LyingPill(GameObject& o) {
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.direction = CapsuleCollider::Direction::X;
  capsule.height = 4;
}
// 2 × 2 × 4 at z = 3, turned so that its long side lies across the ray.
void TurnedBox(GameObject& o) {
  // Turned, the box spans x = ±2 and z = 2 to 4, so the ray at x = 1.5 enters at z = 2. Unturned
  // it would reach only x = ±1 and be missed.
  o.AddComponent<BoxCollider>().size = {2, 2, 4};
  o.transform().localPosition = {0, 0, 3};
  o.transform().SetLocalEulerAngles({0, 90, 0});
}
void UnitBox(GameObject& o) { o.AddComponent<BoxCollider>(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderCastTest,
    testing::Values(CastCase{"a sphere head on", Ball, FromFront(0, 0), Entry{{0, 0, -2}, {0, 0, -1}}},
                    CastCase{"a sphere missed beside it", Ball, FromFront(2.1f, 0), std::nullopt},
                    CastCase{"a sphere behind the ray", Ball, Ray({0, 0, 5}, Vec3::Forward()), std::nullopt},
                    CastCase{"from inside a sphere", Ball, Ray({0, 0, 0}, Vec3::Forward()), std::nullopt},
                    // The normal follows the ellipsoid's gradient.
                    CastCase{"a sphere stretched by its object", TallBall, FromFront(0, 2.4f),
                             Entry{{0, 2.4f, -0.3f}, Normalize({0, 2.4f / 9, -0.3f / 0.25f})}},
                    CastCase{"a capsule's side", Pill, FromFront(0, 1.5f), Entry{{0, 1.5f, -1}, {0, 0, -1}}},
                    CastCase{"a capsule's round end, from above", Pill, Ray({0, 10, 0}, {0, -1, 0}),
                             Entry{{0, 3, 0}, {0, 1, 0}}},
                    CastCase{"a capsule lying along x, missed above", LyingPill, FromFront(1.5f, 0.6f), std::nullopt},
                    CastCase{"a box turned and moved", TurnedBox, FromFront(1.5f, 0), Entry{{1.5f, 0, 2}, {0, 0, -1}}},
                    CastCase{"a box's edge missed", UnitBox, FromFront(0.6f, 0.4f), std::nullopt}),
    testsupport::CaseNames());

class PhysicsTest : public testsupport::EngineTest {
 protected:
  SphereCollider& Ball(const char* name, float z) {
    GameObject& object = GameObject::Create(name);
    object.transform().localPosition = {0, 0, z};
    return object.AddComponent<SphereCollider>();
  }
};

TEST_F(PhysicsTest, TheNearestLiveColliderWithinReachIsHit) {
  // The farthest is created first, so creation order cannot pass for nearness.
  Ball("Far", 8);
  SphereCollider& middle = Ball("Middle", 4);
  SphereCollider& near = Ball("Near", 1);
  const Ray ray({0, 0, -10}, Vec3::Forward());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, &near);
  // The centre is 11 from the origin of the ray and the default radius is 0.5.
  EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);

  // A collider drops out either with its inactive object or by being disabled itself; both ways
  // are tried.
  near.gameObject().SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, &middle);
  middle.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "Far");
  EXPECT_FALSE(Physics::Raycast(ray, hit, 17));  // the far ball starts at 17.5
}

}  // namespace
}  // namespace platform
