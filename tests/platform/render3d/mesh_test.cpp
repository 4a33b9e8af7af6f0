/*
 * Checks the generated box and sphere meshes and the rules of Mesh itself. The shape suite walks
 * the triangles and vertices of each mesh to test facing, reveal values and texture coordinates.
 * The remaining tests cover the texts Problem() gives for data that cannot be drawn, and how
 * bounds, version and id behave under change and copying.
 */
#include "platform/render3d/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/render3d/mesh_shapes.h"
#include "support/case_name.h"

namespace platform {
namespace {

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  std::size_t triangles;
  friend std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }
};

class MeshShapeTest : public testing::TestWithParam<ShapeCase> {};

// Culling keeps the sides whose corners run clockwise: every triangle of a
// shape must show that side outwards, and the reveal values rise downwards.
TEST_P(MeshShapeTest, FacesOutwardsAndRevealsFromTheBase) {
  const std::shared_ptr<Mesh> mesh = GetParam().make();
  ASSERT_EQ(mesh->Problem(), "");
  EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
  const auto& p = mesh->positions();
  const auto& i = mesh->indices();
  for (std::size_t t = 0; t < i.size(); t += 3) {
    // A zero length would mean a triangle without area, which has no side to show.
    const Vec3 front = Cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
    EXPECT_GT(Length(front), 0) << "triangle " << t / 3;
    // Both shapes are convex and centred on the origin, so the way to a triangle's centre points
    // outwards and a positive dot product means the front does too.
    const Vec3 centre = (p[i[t]] + p[i[t + 1]] + p[i[t + 2]]) / 3;
    EXPECT_GT(Dot(front, centre), 0) << "triangle " << t / 3;
  }
  for (std::size_t v = 0; v < p.size(); ++v) {
    // For the box of height 4 the top, y = 2, gives 0.5 - 0.5 = 0 and the base, y = -2, gives 1.
    // The texture's y runs the other way.
    EXPECT_NEAR(mesh->values()[v], 0.5f - p[v].y / mesh->bounds().size().y, 1e-5f);
    EXPECT_NEAR(mesh->uvs()[v].y, 1 - mesh->values()[v], 1e-5f);
  }
}

// The sphere has 24 segments in 12 bands. The two bands at the poles have one triangle per segment
// and the other ten have two: 48 + 480 = 528, or 2 × 24 × 11.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest,
                         testing::Values(ShapeCase{"box",
                                                   [] {
                                                     return BoxMesh({2, 4, 6});
                                                   },
                                                   12},
                                         ShapeCase{"sphere", [] { return SphereMesh(1.5f, 24, 12); }, 2 * 24 * 11}),
                         testsupport::CaseNames());

TEST(MeshTest, ProblemsNameWhatCannotBeDrawn) {
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetTriangles({0, 2, 1});
  EXPECT_EQ(mesh.Problem(), "");
  const struct {
    std::function<void(Mesh&)> spoil;
    const char* problem;
  } cases[] = {
      {[](Mesh& m) {
         m.SetTriangles({0, 2, 3});
       },
       "index 2 is 3, past the 3 vertices"},
      {[](Mesh& m) {
         m.SetTriangles({0, 2});
       },
       "2 indices do not make whole triangles"},
      {[](Mesh& m) {
         m.SetValues({1, 1});
       },
       "values has 2 entries for 3 vertices"},
      {[](Mesh& m) {
         m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}});
       },
       "a position is not finite"},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh copy, so one problem cannot hide the next.
    Mesh spoilt = mesh;
    c.spoil(spoilt);
    EXPECT_EQ(spoilt.Problem(), c.problem);
  }
}

TEST(MeshTest, ChangesMoveTheVersionAndCopiesAreNewMeshes) {
  Mesh mesh;
  // The z values come in falling order, so the bounds must take the minimum and maximum of each
  // axis by itself.
  mesh.SetPositions({{-1, 0, 2}, {3, 5, -2}});
  EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({-1, 0, -2}, {3, 5, 2}));
  const auto version = mesh.version();
  mesh.SetColors({Color::White(), Color::Black()});
  EXPECT_GT(mesh.version(), version);
  const Mesh copy = mesh;
  EXPECT_NE(copy.id(), mesh.id());
  EXPECT_EQ(copy.colors(), mesh.colors());
}

}  // namespace
}  // namespace platform
