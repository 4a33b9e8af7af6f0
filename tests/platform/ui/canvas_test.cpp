/*
 * Checks how nested UI rectangles resolve to canvas units and to screen pixels. Each test places
 * widgets under the harness canvas, runs a layout pass either directly through Layout() or by
 * stepping a frame, and then reads the results back through ScreenMatrix, CanvasPosition or the
 * rect field. Two spaces meet here: screen rectangles count y down from the top edge, while canvas
 * positions count y up from the lower left corner. Results are read only after a pass, because
 * that is what derives them.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "support/case_name.h"
#include "support/rect_near.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;
  RectPlacement placement;
  Rect expected;  // screen pixels, y down
  friend std::ostream& operator<<(std::ostream& os, const ScreenCase& c) { return os << c.name; }
};

class CanvasScreenTest : public testsupport::UiTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScreenTest, ResolvesToScreenPixels) {
  const ScreenCase& c = GetParam();
  // The screen size is set through a static call and not on the canvas object, and it has to
  // precede Layout() for the pass to work with it.
  Canvas::SetScreenSize(c.screen);
  GameObject& panel = Place(canvas(), "Panel", c.placement);
  canvas().GetComponent<Canvas>()->Layout();
  const RectTransform& rt = *panel.rectTransform();
  EXPECT_TRUE(testsupport::RectNear(BoundingRect(ScreenMatrix(rt), rt.rect), c.expected));
}

// The scale is the smaller of the width and height ratios to 1080 × 1920. On the 1536 × 2048
// tablet these are 1.42 and 1.067, so 1.067 is used: a height of 300 becomes 320 and a width of
// 1080 becomes 1152. At half resolution the corner widget's margin of 20 becomes 10 pixels, which
// puts its right edge at 530 and its left edge at 480.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScreenTest, testing::Values(
    ScreenCase{"centred on the reference", {1080, 1920}, {.sizeDelta = {200, 100}}, {440, 910, 200, 100}},
    ScreenCase{"top bar on a tall phone", {1080, 2340},
               {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 150}},
               {0, 0, 1080, 150}},
    ScreenCase{"bottom right corner at half resolution", {540, 960},
               {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .anchoredPosition = {-20, 20},
                .sizeDelta = {100, 100}},
               {480, 900, 50, 50}},
    ScreenCase{"tablet keeps the reference height", {1536, 2048},
               {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, {0, 0, 1536, 2048}},
    ScreenCase{"pinned to the top of a tablet", {1536, 2048},
               {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .sizeDelta = {1080, 300}},
               {768 - 576, 0, 1152, 320}}),
                         testsupport::CaseNames());

class CanvasTest : public testsupport::UiTest {};

TEST_F(CanvasTest, ChildrenTurnAndScaleWithTheirParent) {
  GameObject& parent = Place(canvas(), "Parent", {.sizeDelta = {400, 400}});
  parent.transform().localScale = {0.5f, 0.5f, 1};
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  // Before the parent's transform the child spans 100 to 200 across and 150 to 200 up from the
  // parent's centre. Halving and a quarter turn bring that to -100 to -75 across and 50 to 100 up,
  // so width and height trade places.
  GameObject& child = Place(parent, "Child", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                              .sizeDelta = {100, 50}});
  canvas().GetComponent<Canvas>()->Layout();
  const RectTransform& rt = *child.rectTransform();
  // The child's corner sits at the parent's upper right, which a quarter turn
  // brings to the upper left; half size.
  EXPECT_TRUE(testsupport::RectNear(BoundingRect(ScreenMatrix(rt), rt.rect), {440, 860, 25, 50}));
}

TEST_F(CanvasTest, AWidgetCanBePlacedAtAnotherOnesPosition) {
  GameObject& row = Place(canvas(), "Row", {.anchoredPosition = {-200, 300}});
  GameObject& panel = Place(canvas(), "Panel", {.anchoredPosition = {100, 100}, .sizeDelta = {500, 500}});
  GameObject& effect = Place(panel, "Effect", {.anchorMin = {0, 0}, .anchorMax = {0, 0}});
  canvas().GetComponent<Canvas>()->Layout();
  // The two widgets have different parents and anchors, so copying anchoredPosition would not line
  // them up. The canvas position is common to both, and the second pass checks that it survives
  // being derived again.
  SetCanvasPosition(*effect.rectTransform(), CanvasPosition(*row.rectTransform()));
  canvas().GetComponent<Canvas>()->Layout();
  const Vec2 at = CanvasPosition(*effect.rectTransform());
  EXPECT_NEAR(at.x, 540 - 200, 1e-3);
  EXPECT_NEAR(at.y, 960 + 300, 1e-3);
  // The world position of a UI object is its canvas position.
  EXPECT_NEAR(effect.transform().position().x, 340, 1e-3);
}

// A copy made this frame has had no layout: it is placed from its parent's
// rectangle, not from a local position the pass has not derived yet.
TEST_F(CanvasTest, AWidgetMadeThisFrameIsPlacedWhereAsked) {
  GameObject& panel = Place(canvas(), "Panel", {.anchoredPosition = {100, 100}, .sizeDelta = {500, 500}});
  canvas().GetComponent<Canvas>()->Layout();
  GameObject& effect = Place(panel, "Effect", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-30, 40}});
  // The panel's upper right corner, to which the effect is anchored, lies at (890, 1310). Reaching
  // (200, 300) therefore takes an offset of (-690, -1010), whatever offset the effect was made
  // with.
  SetCanvasPosition(*effect.rectTransform(), {200, 300});
  canvas().GetComponent<Canvas>()->Layout();
  const Vec2 at = CanvasPosition(*effect.rectTransform());
  EXPECT_NEAR(at.x, 200, 1e-3);
  EXPECT_NEAR(at.y, 300, 1e-3);
}

TEST_F(CanvasTest, RectanglesAreResolvedAtTheEndOfEachFrame) {
  GameObject& panel = Place(canvas(), "Panel", {.sizeDelta = {300, 200}});
  StepFrame();
  // The rectangle is relative to the pivot, here the centre, so it starts at minus half the size.
  // No Layout() call is made: stepping the frame must be enough, also after a later change of
  // sizeDelta.
  EXPECT_EQ(panel.rectTransform()->rect, (Rect{-150, -100, 300, 200}));
  panel.rectTransform()->sizeDelta = {10, 10};
  StepFrame();
  EXPECT_EQ(panel.rectTransform()->rect, (Rect{-5, -5, 10, 10}));
}

}  // namespace
}  // namespace platform
