/*
 * Checks layout groups, size fitters and text sizes working together on real UI objects. The
 * fixture is a vertical list whose width is fixed and whose height a fitter derives from its rows;
 * tests add rows, run Layout() and read the rectangles back. Sizes flow upwards, from text or
 * nested groups to the row and on to the list, and the places are then given out downwards.
 * Results are valid only after a pass, so each change is followed by another Layout().
 */
#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

class LayoutGroupTest : public testsupport::UiTest {
 protected:
  LayoutGroupTest() {
    // The pivot is the upper left corner, so rows get negative y values and the list grows
    // downwards. The height of 0 is only a start value that the fitter replaces.
    list_ = &Place(canvas(), "List", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .sizeDelta = {600, 0}});
    group_ = &list_->AddComponent<VerticalLayoutGroup>();
    group_->padding = {.left = 10, .right = 10, .top = 20, .bottom = 30};
    group_->spacing = 5;
    list_->AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  }

  GameObject& Row(const char* name, Vec2 size) { return Place(*list_, name, {.sizeDelta = size}); }
  void Layout() { canvas().GetComponent<Canvas>()->Layout(); }
  // A child's rectangle in the list's own space (the list's upper left is 0, 0).
  Rect InList(const GameObject& child) {
    // A rectangle's y is its lower edge, with y up: a row 100 high below the top padding of 20 has
    // y = -120.
    const RectTransform& rt = *child.rectTransform();
    return BoundingRect(LocalMatrix(rt), rt.rect);
  }

  GameObject* list_ = nullptr;
  VerticalLayoutGroup* group_ = nullptr;
};

TEST_F(LayoutGroupTest, RowsStackDownAndTheFitterGrowsTheList) {
  GameObject& a = Row("A", {200, 100});
  GameObject& b = Row("B", {300, 50});
  Layout();
  EXPECT_EQ(InList(a), (Rect{10, -120, 200, 100}));
  // B starts 5 below A's lower edge, at -125, and ends at -175.
  EXPECT_EQ(InList(b), (Rect{10, -175, 300, 50}));
  EXPECT_EQ(list_->rectTransform()->rect.height, 20 + 100 + 5 + 50 + 30);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenTakeNoPlace) {
  Row("A", {200, 100}).SetActive(false);
  Row("B", {200, 100}).AddComponent<LayoutElement>().ignoreLayout = true;
  GameObject& c = Row("C", {200, 40});
  Layout();
  EXPECT_EQ(InList(c), (Rect{10, -60, 200, 40}));
  // 20 + 40 + 30: the two rows left out add neither height nor spacing.
  EXPECT_EQ(list_->rectTransform()->rect.height, 90);
}

TEST_F(LayoutGroupTest, ControlledRowsTakeTheirPreferredSizeAndTheWidth) {
  group_->controlChildWidth = group_->controlChildHeight = group_->childForceExpandWidth = true;
  GameObject& a = Row("A", {200, 100});
  // A preferred height on the element wins over the row's own height of 100.
  a.AddComponent<LayoutElement>().preferredHeight = 150;
  GameObject& label = Row("Label", {200, 10});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;  // 10 wide a letter, 24 a line with the estimate
  text.text = "one two three four five six seven eight nine ten eleven twelve";
  Layout();
  EXPECT_EQ(InList(a), (Rect{10, -170, 580, 150}));
  // Wrapped at the row's width of 580: 62 letters make two lines.
  EXPECT_EQ(InList(label).height, 48);
  EXPECT_EQ(list_->rectTransform()->rect.height, 20 + 150 + 5 + 48 + 30);
}

TEST_F(LayoutGroupTest, NestedGroupsReportTheirOwnSize) {
  GameObject& row = Row("Row", {0, 0});
  auto& across = row.AddComponent<HorizontalLayoutGroup>();
  across.spacing = 10;
  Place(row, "Icon", {.sizeDelta = {80, 80}});
  Place(row, "Title", {.sizeDelta = {200, 60}});
  group_->controlChildWidth = group_->controlChildHeight = true;
  Layout();
  // Side by side, the icon and title need 80 + 10 + 200 = 290, and the taller one gives the height
  // of 80. The list adds its padding of 20 across and 50 down, hence 310 × 130 below.
  EXPECT_EQ(InList(row), (Rect{10, -100, 290, 80}));
  EXPECT_EQ(PreferredSize(*list_), (Vec2{310, 130}));
}

TEST_F(LayoutGroupTest, AFitterSizesALabelToItsText) {
  GameObject& label = Place(canvas(), "Label", {.sizeDelta = {0, 0}});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;
  text.wrap = false;
  text.text = "Not enough DNA";
  auto& fitter = label.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = FitMode::PreferredSize;
  Layout();
  // Fourteen letters of 10 on one line of 24. The fitter works here without any layout group
  // around the label.
  EXPECT_EQ(label.rectTransform()->rect.size(), (Vec2{140, 24}));
}

TEST_F(LayoutGroupTest, ChangesAfterAPassAreSeenByTheNext) {
  group_->controlChildWidth = group_->controlChildHeight = true;
  GameObject& a = Row("A", {200, 100});
  GameObject& label = Row("Label", {200, 10});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;
  text.text = "short";
  Layout();
  // A has nothing that states a preferred size, so it keeps its height of 100 even though the
  // group controls its rows. The label begins at -125 and is 24 high.
  ASSERT_EQ(InList(label), (Rect{10, -149, 50, 24}));

  text.text = std::string(70, 'x');  // longer than the row: it overflows, one line still
  text.fontSize = 40;
  auto& element = a.AddComponent<LayoutElement>();
  // With A ignored, the label moves up to the top padding: -20 - 48 = -68. Its 70 letters at 20
  // each want 1400, but the row is limited to 580, and a single word cannot be wrapped.
  element.ignoreLayout = true;
  Layout();
  EXPECT_EQ(InList(label), (Rect{10, -68, 580, 48})) << "a component added after the last pass, the text's new size";

  // Removed at once, without waiting for the frame to end, so the very next pass has to count A
  // again: -125 - 48 = -173.
  DestroyImmediate(element);
  Layout();
  EXPECT_EQ(InList(label).y, -173) << "and one removed";
}

}  // namespace
}  // namespace platform
