/*
 * Checks the meshes built from a body part's solids, and that the materials reveal as many cells
 * as the game asks for. A mesh is divided into cells that carry a reveal value and a skin height,
 * ordered from the base up. The view turns an active count into a cutoff or a texture offset on
 * the material, and the tests apply the shaders' comparison to the vertices to count what would be
 * drawn. Other tests cover repeatable output, outward-facing triangles and the limits of the cell
 * count.
 */
#include "presentation/body_mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "platform/render3d/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "presentation/body_part_mesh_view.h"
#include "presentation/material_property.h"
#include "support/case_name.h"
#include "support/engine_harness.h"

namespace {

using platform::Vec3;

BodySolid Ellipsoid(Vec3 centre, Vec3 radii) {
  // The centre goes into both ends, and extent holds the three radii.
  return {.shape = BodySolid::Shape::Ellipsoid, .from = centre, .to = centre, .extent = radii};
}

// A body part of a few solids standing on y = 0, one of them overlapping another.
BodyElementPlan Limb(ElementType type = ElementType::MALE_LEG_BONES, bool skin = false) {
  // The capsule's lower end at 0.5 less its radius of 0.5 touches y = 0, as does the box, centred
  // at 0.25 with a half height of 0.25. The ellipsoid sits on the capsule's upper end and overlaps
  // it.
  return {.elementType = type,
          .skin = skin,
          .color = platform::Color::White(),
          .solids = {{.shape = BodySolid::Shape::Capsule, .from = {0, 0.5f, 0}, .to = {0, 4, 0}, .radius = 0.5f,
                      .endRadius = 0.3f},
                     Ellipsoid({0, 4, 0}, {0.8f, 0.6f, 0.8f}),
                     {.shape = BodySolid::Shape::Box, .from = {0, 0.25f, -0.3f}, .extent = {0.4f, 0.25f, 0.7f}}}};
}

// Per cell of a mesh (by its reveal value, highest first): the heights of
// its quads' centres (a quad is four vertices in a row).
std::vector<std::vector<float>> CellHeights(const platform::Mesh& mesh) {
  // The four vertices of a quad belong to one cell, so the first one's value serves as the key.
  // The descending order puts the cell revealed first at index 0.
  std::map<float, std::vector<float>, std::greater<>> cells;
  const auto& p = mesh.positions();
  for (std::size_t i = 0; i + 3 < p.size(); i += 4)
    cells[mesh.values()[i]].push_back(((p[i] + p[i + 1] + p[i + 2] + p[i + 3]) * 0.25f).y);
  std::vector<std::vector<float>> ordered;
  for (auto& [value, heights] : cells) ordered.push_back(std::move(heights));
  return ordered;
}

TEST(BodyMeshBuilderTest, SplitsIntoExactlyTheCellsRevealedFromTheBaseUp) {
  for (const std::int64_t limit : {1, 2, 10, 139, 1000}) {
    SCOPED_TRACE(limit);
    const auto mesh = BuildElementMesh(Limb(), limit);
    EXPECT_EQ(mesh->Problem(), "");
    const auto cells = CellHeights(*mesh);
    // Distinct reveal values are counted, so two cells sharing a value, or a cell without a quad,
    // would make this fail.
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(limit));
    // The jitter moves a quad by at most a cell and a half: no quad of a
    // cell lies above one three cells on.
    for (std::size_t k = 0; k + 3 < cells.size(); ++k) {
      EXPECT_LE(*std::max_element(cells[k].begin(), cells[k].end()),
                *std::min_element(cells[k + 3].begin(), cells[k + 3].end()))
          << k;
    }
    // The set compares floats exactly: vertices of one cell must hold the very same v, or the
    // count would exceed the limit.
    std::set<float> skinV;
    for (const platform::Vec2 uv : mesh->uvs()) skinV.insert(uv.y);
    EXPECT_EQ(skinV.size(), static_cast<std::size_t>(limit)) << "one skin height per cell";
  }
}

TEST(BodyMeshBuilderTest, IsTheSameEveryTimeAndSeededByTheElement) {
  const std::uint64_t first = MeshHash(*BuildElementMesh(Limb(), 24));
  EXPECT_EQ(MeshHash(*BuildElementMesh(Limb(), 24)), first);
  // Same solids and limit with another element type: the type alone must change the mesh.
  EXPECT_NE(MeshHash(*BuildElementMesh(Limb(ElementType::MALE_HAND_BONES), 24)), first);
  EXPECT_NE(MeshHash(*BuildElementMesh(Limb(), 25)), first);
}

TEST(BodyMeshBuilderTest, KeepsOnlyTheOutsideOfTheUnionFacingOut) {
  const BodyElementPlan pair{.elementType = ElementType::MALE_LUNGS,
                             .solids = {Ellipsoid({0, 0, 0}, Vec3::All(1)), Ellipsoid({1, 0, 0}, Vec3::All(1))}};
  const auto mesh = BuildElementMesh(pair, 10);
  const auto& p = mesh->positions();
  const auto& index = mesh->indices();
  for (std::size_t t = 0; t < index.size(); t += 3) {
    const Vec3 a = p[index[t]], b = p[index[t + 1]], c = p[index[t + 2]];
    const Vec3 centre = (a + b + c) / 3;
    // Deep inside either sphere is hidden by the other.
    EXPECT_GT(std::max(platform::Length(centre), platform::Length(centre - Vec3{1, 0, 0})), 0.9f);
    // The plane x = 0.5 lies midway between the two centres and decides which sphere a triangle is
    // measured from. A centre at (1.9, 0, 0) gives the outward direction (0.9, 0, 0).
    const Vec3 outward = centre.x < 0.5f ? centre : centre - Vec3{1, 0, 0};
    // The cross product points out when a, b, c run counter-clockwise seen from outside. Zero is
    // allowed, so a triangle without area passes.
    EXPECT_GE(platform::Dot(platform::Cross(b - a, c - a), outward), 0) << "front faces out";
  }
}

TEST(BodyMeshBuilderTest, CutsASmallSolidFinerForManyCells) {
  const BodyElementPlan watch{.elementType = ElementType::MALE_WRISTWATCH,
                              .solids = {{.shape = BodySolid::Shape::Box, .extent = Vec3::All(0.1f)}}};
  // A cube this small still has to supply at least one quad for each of the 1000 cells.
  const auto cells = CellHeights(*BuildElementMesh(watch, 1000));
  EXPECT_EQ(cells.size(), 1000U);
  // The count is clamped at both ends: no cells still gives one, and a million gives the maximum.
  EXPECT_EQ(MeshCellCount(0), 1);
  EXPECT_EQ(MeshCellCount(1'000'000), kMaxMeshCells);
}

// What the shaders show with n of `limit` cells active, the material
// written as the game writes it.
struct Fill {
  std::int64_t limit;
  bool skin;
  friend std::ostream& operator<<(std::ostream& out, const Fill& fill) {
    return out << (fill.skin ? "skin of " : "cutout of ") << fill.limit;
  }
};

// Needs the engine for the objects it instantiates, and takes its parameter through the separate
// interface because the engine fixture is already its base.
class BodyMeshFillTest : public testsupport::EngineTest, public testing::WithParamInterface<Fill> {};

TEST_P(BodyMeshFillTest, ShowsExactlyTheFirstNCells) {
  const Fill fill = GetParam();
  const auto mesh = BuildElementMesh(Limb(ElementType::MALE_SKIN, fill.skin), fill.limit);
  // Made as a template makes it: the property learns its kind before it wakes.
  const platform::Template element{.name = "Element", .build = [&](platform::GameObject& root) {
                                     auto& renderer = root.AddComponent<platform::MeshRenderer>();
                                     renderer.mesh = mesh;
                                     // A material of its own for this object, since the view
                                     // writes the fill into it.
                                     renderer.SetSharedMaterial(std::make_shared<platform::Material>(
                                         fill.skin ? platform::ShaderKind::Skin : platform::ShaderKind::Cutout));
                                     auto& property = root.AddComponent<MaterialProperty>();
                                     property.skinMaterial = fill.skin;
                                     root.AddComponent<BodyPartMeshView>().materialProperties.push_back(&property);
                                   }};
  platform::GameObject& object = platform::Instantiate(element);
  auto& renderer = *object.GetComponent<platform::MeshRenderer>();
  auto& view = *object.GetComponent<BodyPartMeshView>();
  // Set before the counts below, as the fill is the active count's share of this total.
  view.totalCells(fill.limit);

  // The ends and their neighbours, where an error of one cell would show. With a limit of 1 the
  // list repeats 0 and 1, which does no harm.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1}, fill.limit - 1, fill.limit}) {
    SCOPED_TRACE(n);
    view.currentActiveCells(n);
    // Applies the new count now, so the material can be read without stepping a frame.
    view.ForceUpdate();
    EXPECT_EQ(renderer.enabled(), n > 0) << "no cell: no mesh";
    // The renderer is off, so what the material holds no longer matters.
    if (n == 0) continue;
    const platform::Material& material = *renderer.sharedMaterial();
    const float cutoff = material.GetFloat(platform::Material::kCutoff);
    const float offset = material.GetTextureOffset(platform::Material::kMainTex).y;
    std::set<float> shown;
    for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
      // The shaders' own tests, in single precision.
      const bool drawn = fill.skin ? mesh->uvs()[i].y + offset <= 1.0f : mesh->values()[i] >= cutoff;
      // Skin heights are negated because their lowest value comes first, while for cutout the
      // highest does. The greatest entry in the set is then the first cell in both cases.
      if (drawn) shown.insert(fill.skin ? -mesh->uvs()[i].y : mesh->values()[i]);
    }
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(n));
    // And they are the first n: the highest values, the lowest skin heights.
    if (!shown.empty()) {
      // A threshold lets through an unbroken stretch of cells, so n of them starting with cell 0
      // must be the first n.
      const float first = *shown.rbegin();
      EXPECT_EQ(first, fill.skin ? -CellSkinV(0, fill.limit) : CellRevealValue(0, fill.limit));
    }
  }
}

// At 4096 cells, one cell is a step of about 0.00024 in the fill, so rounding in the cutoff or the
// offset would show up as a cell too many or too few.
INSTANTIATE_TEST_SUITE_P(Limits, BodyMeshFillTest,
                         testing::Values(Fill{1, false}, Fill{2, false}, Fill{10, false}, Fill{139, false},
                                         Fill{4096, false}, Fill{1, true}, Fill{10, true}, Fill{139, true},
                                         Fill{4096, true}),
                         testsupport::CaseNames());

TEST(BodyMeshBuilderTest, TheFillValuesOfTheRulesAtTheEdges) {
  platform::Material cutout(platform::ShaderKind::Cutout);
  BodyPartMaterialProperty body;
  body.SetFloat(cutout, 0);
  // The cutoff is 1.01 - 1.02 * fill, which runs slightly past both 1 and 0. An empty part
  // therefore has a cutoff above 1 and a full one a cutoff below 0.
  EXPECT_NEAR(cutout.GetFloat(platform::Material::kCutoff), 1.01, 1e-6);
  body.SetFloat(cutout, 0.001f);  // one cell of a thousand
  EXPECT_NEAR(cutout.GetFloat(platform::Material::kCutoff), 1.01 - 1.02 * 0.001, 1e-6);
  body.SetFloat(cutout, 1);
  EXPECT_NEAR(cutout.GetFloat(platform::Material::kCutoff), -0.01, 1e-6);

  platform::Material skin(platform::ShaderKind::Skin);
  SkinMaterialProperty skinProperty;
  skinProperty.SetFloat(skin, 0.25f);
  // The offset is 1 - fill. With 0.75 the skin test v + offset <= 1 passes for v up to 0.25. These
  // numbers are exact in binary, so no tolerance is needed.
  EXPECT_EQ(skin.GetTextureOffset(platform::Material::kMainTex), (platform::Vec2{0, 0.75f}));
}

}  // namespace
