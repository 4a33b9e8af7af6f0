/*
 * Checks how a placement of anchors, pivot, offset and size delta becomes a rectangle in the
 * parent's space, how the canvas scale follows from the screen size, and how canvas points map to
 * pixels. Two tables drive the parameterised tests, a row holding the input and the expected
 * result. Layout space has y growing upwards, screen pixels have it growing downwards.
 */
#include "platform/ui/rect_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/case_name.h"
#include "support/rect_near.h"

namespace platform {
namespace {

struct RectCase {
  const char* name;
  Vec2 parentSize;  // the parent's pivot is its centre
  RectPlacement placement;
  Rect expected;  // in the parent's space
  // Rows that leave these two out compare the unscaled, unturned rectangle. The rotation is in
  // degrees.
  Vec2 scale{1, 1};
  float rotation = 0;
  friend std::ostream& operator<<(std::ostream& os, const RectCase& c) { return os << c.name; }
};

class ResolveRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(ResolveRectTest, PlacesTheRectangleInItsParent) {
  const RectCase& c = GetParam();
  const Rect parent{-c.parentSize.x / 2, -c.parentSize.y / 2, c.parentSize.x, c.parentSize.y};
  const ResolvedRect r = ResolveRect(parent, c.placement);
  // ResolveRect is given neither scale nor rotation: its rect is relative to the pivot and its
  // position is where the pivot lands. The matrix adds both, and the bounding box makes the
  // outcome an upright rectangle again.
  EXPECT_TRUE(testsupport::RectNear(BoundingRect(LocalMatrix(r.position, c.rotation, c.scale), r.rect), c.expected));
}

// A side is the anchor span plus sizeDelta: with margins, 1080 - 40 = 1040. The offset counts from
// the point the pivot picks within the span: in the blend row pivot 0 picks the left edge at -500,
// so 5 more gives -495, and the width is 1000 - 10 = 990.
INSTANTIATE_TEST_SUITE_P(Anchors, ResolveRectTest, testing::Values(
    RectCase{"centred", {1080, 1920}, {.sizeDelta = {200, 100}}, {-100, -50, 200, 100}},
    RectCase{"moved", {1080, 1920}, {.anchoredPosition = {10, -815}, .sizeDelta = {200, 100}}, {-90, -865, 200, 100}},
    RectCase{"stretched over the parent", {1080, 2340}, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
             {-540, -1170, 1080, 2340}},
    RectCase{"stretched with margins", {1080, 1920},
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -100}}, {-520, -910, 1040, 1820}},
    RectCase{"pinned to the top left", {1080, 1920},
             {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = {20, -30},
              .sizeDelta = {100, 50}},
             {-520, 880, 100, 50}},
    RectCase{"bar along the bottom of a tall screen", {1080, 2340},
             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 200}},
             {-540, -1170, 1080, 200}},
    RectCase{"stretch blends the anchor point by the pivot", {1000, 1000},
             {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0, 0.5f}, .anchoredPosition = {5, 0},
              .sizeDelta = {-10, 40}},
             {-495, -20, 990, 40}},
    RectCase{"scale turns about the pivot", {1080, 1920},
             {.pivot = {0, 0}, .sizeDelta = {100, 100}}, {0, 0, 200, 50}, {2, 0.5f}},
    RectCase{"quarter turn", {1080, 1920}, {.sizeDelta = {200, 100}}, {-50, -100, 100, 200}, {1, 1}, 90}),
                         testsupport::CaseNames());

TEST(ResolveRectTest, OwnRectangleHasThePivotAtTheOrigin) {
  // A quarter of the width, 50, lies left of the pivot and the full height of 100 below it,
  // wherever the parent is.
  const ResolvedRect r = ResolveRect({0, 0, 500, 500}, {.pivot = {0.25f, 1}, .sizeDelta = {200, 100}});
  EXPECT_EQ(r.rect, (Rect{-50, -100, 200, 100}));
}

struct ScaleCase {
  const char* name;
  Vec2 screen;
  CanvasScaler scaler;
  float expected;
  friend std::ostream& operator<<(std::ostream& os, const ScaleCase& c) { return os << c.name; }
};

class ScaleFactorTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTest, MeetsTheScreen) {
  EXPECT_NEAR(ScaleFactor(GetParam().scaler, GetParam().screen), GetParam().expected, 1e-4);
}

// The default mode takes the smaller of the two ratios, so the reference area still fits: the
// tablet has 1536/1080 = 1.42 and 2048/1920 = 1.07 and gets 1.07. Half way between them is the
// geometric mean, about 1.23. A screen of size zero gives 1, not a scale of 0.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactorTest, testing::Values(
    ScaleCase{"reference", {1080, 1920}, {}, 1},
    ScaleCase{"twice the reference", {2160, 3840}, {}, 2},
    ScaleCase{"tall phone fits by width", {1080, 2340}, {}, 1},
    ScaleCase{"tablet fits by height", {1536, 2048}, {}, 2048.0f / 1920},
    ScaleCase{"match width", {1536, 2048}, {.mode = CanvasScaleMode::MatchWidthOrHeight}, 1536.0f / 1080},
    ScaleCase{"match height", {1536, 2048}, {.mode = CanvasScaleMode::MatchWidthOrHeight, .matchWidthOrHeight = 1},
              2048.0f / 1920},
    ScaleCase{"half way in log space", {1536, 2048},
              {.mode = CanvasScaleMode::MatchWidthOrHeight, .matchWidthOrHeight = 0.5f},
              std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
    ScaleCase{"no screen yet", {0, 0}, {}, 1}),
                         testsupport::CaseNames());

TEST(CanvasToScreenTest, FlipsToPixelsFromTheTop) {
  // Pixel y is 960 - 0.5 * canvas y, so the canvas origin at the bottom left lands on the last
  // pixel row's edge.
  const Affine2 m = CanvasToScreen(0.5f, {540, 960});
  EXPECT_EQ(m.Apply({0, 0}), (Vec2{0, 960}));
  EXPECT_EQ(m.Apply({1080, 1920}), (Vec2{540, 0}));
}

}  // namespace
}  // namespace platform
