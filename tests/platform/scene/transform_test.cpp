/*
 * Checks transform and rotation arithmetic: composing local values through a parent, converting
 * between world and local space, and turning Euler angles into quaternions and back. Results are
 * compared with a small tolerance, since trigonometry on floats is rarely exact.
 */
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/game_object.h"
#include "support/case_name.h"
#include "support/engine_harness.h"
#include "support/vec_near.h"

namespace platform {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_TRUE(testsupport::Vec3Near(actual, expected, 1e-4f)); }

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
  GameObject& body = GameObject::Create("Body");
  body.transform().localPosition = {10, 0, 0};
  body.transform().SetLocalEulerAngles({0, 90, 0});
  body.transform().localScale = {2, 2, 2};
  GameObject& hand = body.AddChild("Hand");
  // The parent's scale makes this (2, 0, 0), its rotation turns that to (0, 0, -2), and its
  // position shifts it to (10, 0, -2).
  hand.transform().localPosition = {1, 0, 0};

  // Turned 90 degrees about y, local +x points along world -z.
  ExpectNear(hand.transform().position(), {10, 0, -2});
  ExpectNear(hand.transform().lossyScale(), {2, 2, 2});

  // The matrices say the same as the point transforms.
  ExpectNear(hand.transform().localToWorldMatrix().MultiplyPoint3x4({0, 1, 0}),
             hand.transform().TransformPoint({0, 1, 0}));
  ExpectNear(hand.transform().worldToLocalMatrix().MultiplyPoint3x4({3, 4, 5}),
             hand.transform().InverseTransformPoint({3, 4, 5}));
  // Forward is local +z turned by the parent to world +x. It keeps length 1 in spite of the scale
  // of 2.
  ExpectNear(hand.transform().forward(), {1, 0, 0});

  // The target lies (0, 4, 0) from the body. Turning about y leaves that unchanged, and dividing
  // by the scale of 2 gives the local (0, 2, 0).
  hand.transform().SetPosition({10, 4, 0});
  ExpectNear(hand.transform().localPosition, {0, 2, 0});
  ExpectNear(hand.transform().position(), {10, 4, 0});
}

TEST_F(TransformTest, KeepsLocalValuesWhenReparented) {
  GameObject& a = GameObject::Create("A");
  a.transform().localPosition = {5, 5, 5};
  GameObject& b = GameObject::Create("B");
  b.transform().localPosition = {1, 0, 0};
  // The local position stays (1, 0, 0), so the object moves in the world, from (1, 0, 0) to (6, 5,
  // 5).
  b.SetParent(&a);
  ExpectNear(b.transform().localPosition, {1, 0, 0});
  ExpectNear(b.transform().position(), {6, 5, 5});
}

struct EulerCase {
  Vec3 degrees;
};

std::ostream& operator<<(std::ostream& out, const EulerCase& c) {
  return out << "(" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ")";
}

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AnglesSurviveARoundTrip) {
  // The angles are compared as numbers, not as rotations, so they must come back in the same form:
  // 350 degrees must not return as -10.
  ExpectNear(Quat::Euler(GetParam().degrees).EulerAngles(), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 216, 0}}, EulerCase{{30, 0, 0}},
                                         EulerCase{{0, 0, 45}}, EulerCase{{10, 20, 30}},
                                         EulerCase{{350, 100, 200}}),
                         testsupport::CaseNames());

// Quarter turns fix the direction of rotation: about z, +x goes to +y; about x, +y goes to +z;
// about y, +z goes to +x.
TEST(QuatTest, RotatesVectorsTheWayEulerAnglesSay) {
  ExpectNear(Quat::Euler({0, 0, 90}) * Vec3{1, 0, 0}, {0, 1, 0});
  ExpectNear(Quat::Euler({90, 0, 0}) * Vec3{0, 1, 0}, {0, 0, 1});
  ExpectNear(Quat::Euler({0, 90, 0}) * Vec3{0, 0, 1}, {1, 0, 0});
}

}  // namespace
}  // namespace platform
