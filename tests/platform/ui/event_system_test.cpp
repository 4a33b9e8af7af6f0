/*
 * Checks how pointer input becomes button clicks, and what stops it on the way. The fixture builds
 * a full-screen Store with a Close button on it and counts the clicks; tests then change the scene
 * or the input state and press. Press() covers the plain case, while PointerDown, PointerMove and
 * PointerUp feed single events that are handled when the frame is stepped. Many tests depend on
 * where StepFrame() stands, since it decides whether a press is already in progress when the next
 * change comes.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/sorting_override.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

// The members are public because the setup functions in PressCase are plain lambdas that get the
// fixture as an argument and change it from outside.
class PressTest : public testsupport::UiTest {
 public:
  PressTest() {
    store_ = &Place(canvas(), "Store", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    store_->AddComponent<Image>();
    // Close sits 300 right of and 700 above the centre of Store, away from the middle of the
    // screen. The clipping case relies on this distance.
    close_ = &Place(*store_, "Close", {.anchoredPosition = {300, 700}, .sizeDelta = {120, 120}});
    close_->AddComponent<Image>();
    button_ = &close_->AddComponent<Button>();
    button_->onClick.Add(this, [this] { ++clicks_; });
  }

  GameObject& store() { return *store_; }
  GameObject& close() { return *close_; }
  Button& button() { return *button_; }

  // A full-screen image over (or, by sorting, under) the store.
  Image& Cover() {
    // Placed after Store under the same parent, so without a sorting override it is drawn on top
    // and takes the press.
    GameObject& cover = Place(canvas(), "Cover", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    return cover.AddComponent<Image>();
  }

  GameObject* store_ = nullptr;
  GameObject* close_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(PressTest, APressClicksTheButton) {
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, 1);
}

struct PressCase {
  const char* name;
  std::function<void(PressTest&)> setup;
  int clicks;
  friend std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }
};

class PressRulesTest : public PressTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressRulesTest, PressReachesTheButtonOnlyWhenAPlayersWould) {
  // The setup runs on the finished scene and before the press, so each case changes just one thing
  // about a button that would otherwise be clicked.
  GetParam().setup(*this);
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, GetParam().clicks);
}

// An expected count of 0 means the press was stopped, 1 that it got through. The cover cases show
// what counts: drawing order, raycastTarget, the group's blocksRaycasts and being active.
// Transparency does not count, so a cover with alpha 0 still takes the press.
INSTANTIATE_TEST_SUITE_P(Cases, PressRulesTest, testing::Values(
    PressCase{"input switched off", [](PressTest& t) { t.events().SetEnabled(false); }, 0},
    PressCase{"input held", [](PressTest& t) { t.events().Hold(t.store()); }, 0},
    PressCase{"button not interactable", [](PressTest& t) { t.button().interactable = false; }, 0},
    PressCase{"group above not interactable",
              [](PressTest& t) { t.store().AddComponent<CanvasGroup>().interactable = false; }, 0},
    PressCase{"covered by a later sibling", [](PressTest& t) { t.Cover(); }, 0},
    PressCase{"covered by an earlier sibling drawn above",
              [](PressTest& t) {
                // As first sibling the cover would be drawn under the store; order 10 lifts it
                // above again. The case shows that presses follow the drawing order and not the
                // tree order.
                t.Cover().gameObject().AddComponent<SortingOverride>().order = 10;
                t.Object("Canvas/Cover").SetAsFirstSibling();
              },
              0},
    PressCase{"its graphic is no raycast target",
              [](PressTest& t) { t.close().GetComponent<Image>()->raycastTarget = false; }, 0},
    PressCase{"outside the clipping viewport",
              [](PressTest& t) {
                // The mask is on Store itself, and Close is its child. The shrunken store reaches
                // 140 across and 160 up from its centre, so Close at (300, 700) is clipped away
                // although its own rectangle has not moved.
                t.store().AddComponent<RectMask>();
                t.store().rectTransform()->sizeDelta = {-800, -1600};  // 280 × 320 in the middle
              },
              0},
    PressCase{"cover that is no raycast target", [](PressTest& t) { t.Cover().raycastTarget = false; }, 1},
    PressCase{"cover in a group that lets presses through",
              [](PressTest& t) { t.Cover().gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 1},
    PressCase{"cover sorted below", [](PressTest& t) {
                // The cover is a later sibling and would win by tree order; the negative order
                // puts it below the store.
                t.Cover().gameObject().AddComponent<SortingOverride>().order = -1;
              }, 1},
    PressCase{"cover inactive", [](PressTest& t) { t.Cover().gameObject().SetActive(false); }, 1},
    PressCase{"cover fully transparent still blocks", [](PressTest& t) { t.Cover().color.a = 0; }, 0}),
                         testsupport::CaseNames());

TEST_F(PressTest, DownAndUpOnDifferentWidgetsIsNoClick) {
  GameObject& other = Place(canvas(), "Other", {.anchoredPosition = {-300, 0}});
  other.AddComponent<Image>();
  int otherClicks = 0;
  other.AddComponent<Button>().onClick.Add(this, [&] { ++otherClicks; });

  // The press is handled in one frame and the release in the next. A click needs both on the same
  // widget, so neither button's count may change.
  PointerDown(CenterOf("Canvas/Store/Close"));
  StepFrame();
  PointerUp(CenterOf("Canvas/Other"));
  StepFrame();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(PressTest, SlidingOffAndBackStillClicks) {
  const Vec2 centre = CenterOf("Canvas/Store/Close");
  PointerDown(centre);
  // 400 up is well outside the button, which reaches only 60 from its centre. Only the place of
  // the release decides, not the path between.
  PointerMove(centre + Vec2{0, 400});
  PointerMove(centre);
  PointerUp(centre);
  StepFrame();  // all of it fed between two frames, handled in order
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PressTest, SwitchingInputOffDuringAPressDropsIt) {
  PointerDown(CenterOf("Canvas/Store/Close"));
  // The frame makes sure the press has begun before input is switched off. Switching it on again
  // does not bring the press back, so the release finds nothing to click.
  StepFrame();
  events().SetEnabled(false);
  events().SetEnabled(true);
  PointerUp(CenterOf("Canvas/Store/Close"));
  StepFrame();
  EXPECT_EQ(clicks_, 0);
}

// Two owners hold input over overlapping steps: the first to finish must not
// let presses through while the other still holds.
TEST_F(PressTest, InputReturnsOnlyWhenEveryHoldHasEnded) {
  GameObject& popup = Place(canvas(), "PopupOwner");
  GameObject& screens = Place(canvas(), "ScreenOwner");
  events().Hold(popup);
  events().Hold(screens);
  events().Hold(popup);  // one hold per owner
  // One release is enough for popup although it called Hold twice, because holds are kept per
  // owner and not counted. The hold of screens is still there and keeps the press out.
  events().Release(popup);
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, 0);

  events().Release(screens);
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PressTest, AHoldEndsWithItsOwner) {
  GameObject& owner = Place(canvas(), "Owner");
  events().Hold(owner);
  ASSERT_TRUE(events().inputHeld());
  // No Release() is called here. Once the owner is destroyed and a frame has passed, its hold must
  // be gone, or input would stay blocked for good.
  Destroy(owner);
  StepFrame();
  EXPECT_FALSE(events().inputHeld());
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PressTest, TheFirstHoldDropsAPressInProgress) {
  GameObject& owner = Place(canvas(), "Owner");
  PointerDown(CenterOf("Canvas/Store/Close"));
  StepFrame();
  // The hold ends before the release arrives, so input is free again by then. There is still no
  // click, because starting the hold has already dropped the press.
  events().Hold(owner);
  events().Release(owner);
  PointerUp(CenterOf("Canvas/Store/Close"));
  StepFrame();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(PressTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  GameObject& other = Place(canvas(), "Other", {.anchoredPosition = {-300, 0}});
  other.AddComponent<Image>();
  int otherClicks = 0;
  other.AddComponent<Button>().onClick.Add(this, [&] { ++otherClicks; });

  // The last argument tells the pointers apart. While pointer 0 is down, both events of pointer 1
  // are dropped and do not disturb the first press, which ends in a normal click.
  PointerDown(CenterOf("Canvas/Store/Close"), 0);
  PointerDown(CenterOf("Canvas/Other"), 1);
  PointerUp(CenterOf("Canvas/Other"), 1);
  PointerUp(CenterOf("Canvas/Store/Close"), 0);
  StepFrame();
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PressTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  testsupport::LogCapture log;
  // The fixture's own listener is removed so that the throwing one is added first and the counting
  // one after it. The count then shows that the exception did not end the round of calls.
  button_->onClick.Clear();
  button_->onClick.Add([] { throw std::runtime_error("broken handler"); });
  button_->onClick.Add(this, [this] { ++clicks_; });
  Press("Canvas/Store/Close");
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(log.Contains("broken handler"));
}

TEST_F(PressTest, PointerOverUiIsTheRaycastTargets) {
  // Store fills the screen but no longer counts as a target, so a point near the corner is over
  // nothing. Close still counts through its own image.
  store_->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(events().IsPointerOverUi(CenterOf("Canvas/Store/Close")));
  EXPECT_FALSE(events().IsPointerOverUi({10, 10}));
}

}  // namespace
}  // namespace platform
