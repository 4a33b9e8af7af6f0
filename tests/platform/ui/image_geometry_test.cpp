/*
 * Checks the geometry of filled, sliced and aspect-fitted images as pure functions, with no scene
 * or canvas. Fills are judged by the area and bounds of their triangles and by their texture
 * coordinates, not by a fixed list of vertices, so the triangles may be divided differently
 * without breaking a test. Slices and fits are compared with rectangles worked out by hand. All
 * rectangles have y up.
 */
#include "platform/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "support/case_name.h"
#include "support/rect_near.h"

namespace platform {
namespace {

// Adds up half the cross product of two edges for each group of three vertices. The absolute value
// makes the winding irrelevant, but overlapping triangles count twice, so together with the bounds
// a wrong division shows up.
float Area(const std::vector<ImageVertex>& triangles) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// With no vertices the start values remain and the result means nothing, which is why the caller
// skips it for an empty fill.
Rect BoundsOf(const std::vector<ImageVertex>& triangles) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const ImageVertex& v : triangles) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return RectFromMinMax(lo, hi);
}

struct FillCase {
  const char* name;
  FillSpec fill;
  // The fraction after clamping: an amount of 1.5 expects 1, and an amount of -1 expects 0.
  float areaFraction;
  Rect bounds;  // of the filled part, in a 100 × 50 rectangle at the origin
  friend std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }
};

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheFilledPart) {
  const FillCase& c = GetParam();
  const Rect rect{0, 0, 100, 50};
  std::vector<ImageVertex> triangles{{}};  // what was there is replaced
  FillTriangles(rect, c.fill, triangles);
  EXPECT_NEAR(Area(triangles), c.areaFraction * 5000, 1e-2);
  if (c.areaFraction > 0) {
    EXPECT_TRUE(testsupport::RectNear(BoundsOf(triangles), c.bounds));
  }
  // The rectangle starts at the origin, so each position must equal its texture coordinate times
  // the size. A squeezed sprite would still pass the area and bounds checks but fail here.
  for (const ImageVertex& v : triangles) {  // the sprite is cut, not squeezed
    EXPECT_NEAR(v.position.x, v.uv.x * 100, 1e-3);
    EXPECT_NEAR(v.position.y, v.uv.y * 50, 1e-3);
  }
}

// FillSpec takes the origin as a plain int because its meaning depends on the fill method, each
// with its own enum.
constexpr int kLeft = static_cast<int>(OriginHorizontal::Left);
constexpr int kRight = static_cast<int>(OriginHorizontal::Right);
constexpr int kTop = static_cast<int>(OriginVertical::Top);
constexpr int kBottom360 = static_cast<int>(Origin360::Bottom);
constexpr int kTop360 = static_cast<int>(Origin360::Top);

// Radial fills turn around the centre (50, 25), clockwise unless told otherwise. An eighth from
// the bottom ends exactly in the lower left corner, a triangle of 625 out of 5000. So the sweep is
// fitted to the rectangle's shape: a true angle of 45 degrees would meet the bottom edge at x =
// 25.
INSTANTIATE_TEST_SUITE_P(Amounts, FillTest, testing::Values(
    FillCase{"horizontal from the left", {FillMethod::Horizontal, kLeft, 0.25f}, 0.25f, {0, 0, 25, 50}},
    FillCase{"horizontal from the right", {FillMethod::Horizontal, kRight, 0.25f}, 0.25f, {75, 0, 25, 50}},
    FillCase{"vertical from the bottom", {FillMethod::Vertical, 0, 0.4f}, 0.4f, {0, 0, 100, 20}},
    FillCase{"vertical from the top", {FillMethod::Vertical, kTop, 0.5f}, 0.5f, {0, 25, 100, 25}},
    FillCase{"empty", {FillMethod::Horizontal, kLeft, 0}, 0, {}},
    FillCase{"negative is empty", {FillMethod::Radial360, kBottom360, -1}, 0, {}},
    FillCase{"beyond full is full", {FillMethod::Horizontal, kLeft, 1.5f}, 1, {0, 0, 100, 50}},
    FillCase{"radial eighth reaches the corner", {FillMethod::Radial360, kBottom360, 0.125f}, 0.125f,
             {0, 0, 50, 25}},
    FillCase{"radial quarter clockwise from the bottom", {FillMethod::Radial360, kBottom360, 0.25f}, 0.25f,
             {0, 0, 50, 25}},
    FillCase{"radial quarter counter-clockwise", {FillMethod::Radial360, kBottom360, 0.25f, false}, 0.25f,
             {50, 0, 50, 25}},
    FillCase{"radial half from the top", {FillMethod::Radial360, kTop360, 0.5f}, 0.5f, {50, 0, 50, 50}},
    FillCase{"radial three quarters", {FillMethod::Radial360, kBottom360, 0.75f}, 0.75f, {0, 0, 100, 50}},
    FillCase{"radial full", {FillMethod::Radial360, kBottom360, 1}, 1, {0, 0, 100, 50}}),
                         testsupport::CaseNames());

TEST(SlicePiecesTest, CornersKeepTheirSize) {
  std::vector<SlicePiece> pieces;
  // The borders are given as left, bottom, right, top, and the pieces run from the lower left to
  // the upper right. The centre is 300 - 20 - 30 = 250 wide and 100 - 10 - 40 = 50 high. Texture
  // coordinates are the borders divided by the sprite size of 100.
  SlicePieces({0, 0, 300, 100}, {20, 10, 30, 40}, {100, 100}, pieces);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces.front().rect, (Rect{0, 0, 20, 10}));
  EXPECT_EQ(pieces.front().uv, (Rect{0, 0, 0.2f, 0.1f}));
  EXPECT_EQ(pieces[4].rect, (Rect{20, 10, 250, 50}));  // the centre stretches
  EXPECT_EQ(pieces.back().rect, (Rect{270, 60, 30, 40}));
  EXPECT_NEAR(pieces.back().uv.x, 0.7f, 1e-6);
  EXPECT_NEAR(pieces.back().uv.y, 0.6f, 1e-6);
}

TEST(SlicePiecesTest, BordersShrinkWhenTheyDoNotFit) {
  std::vector<SlicePiece> pieces;
  // Borders of 20 and 30 need 50 but only 25 is there, so both are halved to 10 and 15 and keep
  // their proportion. Pieces without width or height are left out.
  SlicePieces({0, 0, 25, 100}, {20, 0, 30, 0}, {100, 100}, pieces);
  ASSERT_EQ(pieces.size(), 2u);  // no centre column, no top or bottom row
  EXPECT_EQ(pieces[0].rect, (Rect{0, 0, 10, 100}));
  EXPECT_EQ(pieces[1].rect, (Rect{10, 0, 15, 100}));
}

TEST(FitAspectTest, CentresTheLargestFit) {
  // The square is limited by the height of 100 and centred across, which leaves 50 on each side.
  // In the next check the width is the limit: 100 wide at 2:1 is 50 high, with 125 below.
  EXPECT_EQ(FitAspect({0, 0, 200, 100}, {50, 50}), (Rect{50, 0, 100, 100}));
  EXPECT_EQ(FitAspect({0, 0, 100, 300}, {200, 100}), (Rect{0, 125, 100, 50}));
  EXPECT_EQ(FitAspect({0, 0, 100, 300}, {0, 0}), (Rect{0, 0, 100, 300}));  // no sprite: whole rectangle
}

}  // namespace
}  // namespace platform
