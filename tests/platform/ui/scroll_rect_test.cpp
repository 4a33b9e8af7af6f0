/*
 * Drives a scrolling list through simulated drags, wheel turns and presses, and checks where its
 * content ends up and which rows got a click. The fixture builds the list, its content and ten
 * button rows, and the rows' handlers append their digit to a shared string. The content's y runs
 * from 0 at the top to 1400 at the end, while the normalized position runs the other way, from 1
 * to 0.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

// A list 600 high showing ten rows of 200 with a button each: content 2000
// high, so it scrolls by up to 1400.
class ScrollTest : public testsupport::UiTest {
 protected:
  ScrollTest() {
    GameObject& list = Place(canvas(), "List", {.sizeDelta = {800, 600}});
    list.AddComponent<Image>();
    list.AddComponent<RectMask>();
    scroll_ = &list.AddComponent<ScrollRect>();
    // Anchored and pivoted at the top edge, so growing extends the content downwards and a
    // positive y means it has moved up.
    GameObject& content = Place(list, "Content", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                  .sizeDelta = {0, 0}});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.controlChildWidth = true;
    group.childForceExpandWidth = true;
    // The content starts with no height of its own. The fitter sets it from the rows the group
    // stacks, 10 * 200 = 2000.
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll_->content = content.rectTransform();
    for (int i = 0; i < 10; ++i) {
      GameObject& row = Place(content, "Row" + std::to_string(i), {.sizeDelta = {800, 200}});
      row.AddComponent<Image>();
      // The index is captured by value, as the handler runs long after the loop. With single
      // digits the string shows both which rows were clicked and in what order.
      row.AddComponent<Button>().onClick.Add(this, [this, i] { clicked_ += std::to_string(i); });
    }
  }

  float ContentY() { return scroll_->content->anchoredPosition.y; }

  ScrollRect* scroll_ = nullptr;
  std::string clicked_;
};

TEST_F(ScrollTest, ContentRestsAtTheTop) {
  // The result isn't used. The height of 2000 checked below is a laid-out value, not one the
  // fixture sets.
  CenterOf("Canvas/List");
  EXPECT_EQ(ContentY(), 0);
  EXPECT_EQ(scroll_->content->rect.height, 2000);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ADragScrollsInsteadOfClicking) {
  Drag("Canvas/List/Content/Row0", {0, -300});  // finger up the screen
  EXPECT_EQ(clicked_, "");
  EXPECT_FLOAT_EQ(ContentY(), 300);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1 - 300.0f / 1400);
}

TEST_F(ScrollTest, AMoveBelowTheThresholdStillClicks) {
  // Ten pixels stay under the drag threshold, so the press remains a click and the content doesn't
  // move.
  Drag("Canvas/List/Content/Row1", {0, -10});
  EXPECT_EQ(clicked_, "1");
  EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollTest, DragsStopAtBothEnds) {
  Drag("Canvas/List/Content/Row0", {0, 250});  // pulling down at the top
  EXPECT_EQ(ContentY(), 0);
  // The first drag left the content at 0, so Row1 is still in view to be grabbed. The request for
  // 5000 is cut to the range of 2000 - 600 = 1400.
  Drag("Canvas/List/Content/Row1", {0, -5000});
  EXPECT_FLOAT_EQ(ContentY(), 1400);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, TheWheelScrollsBySteps) {
  // Two steps move 120, or 60 a step. Ten steps back would ask for 600 and stop at 0.
  Wheel("Canvas/List", -2);  // towards the player: further down the list
  EXPECT_FLOAT_EQ(ContentY(), 120);
  Wheel("Canvas/List", 10);
  EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollTest, RowsScrolledOutOfTheViewportCannotBePressed) {
  scroll_->SetVerticalNormalizedPosition(0);  // rows 7 to 9 in view
  EXPECT_FLOAT_EQ(ContentY(), 1400);
  Press("Canvas/List/Content/Row0");
  Press("Canvas/List/Content/Row8");
  EXPECT_EQ(clicked_, "8");
}

TEST_F(ScrollTest, RemovedRowsLeaveNoGapAtTheEnd) {
  scroll_->SetVerticalNormalizedPosition(0);
  // Rows are looked up by name, so removing earlier ones doesn't shift the rest. The remaining 400
  // is less than the view's 600, which leaves no scroll range once the frame has run.
  for (int i = 0; i < 8; ++i) DestroyImmediate(Object("Canvas/List/Content/Row" + std::to_string(i)));
  StepFrame();
  EXPECT_EQ(ContentY(), 0);  // two rows fit: the content is back at the top
}

}  // namespace
}  // namespace platform
