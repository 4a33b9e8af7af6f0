/*
 * Drives popups through building, displaying, hiding and destruction, and checks what they notify,
 * when UI input is held, and which of them the static queries of AbstractPopup report. A test
 * makes a popup on the harness canvas, calls Build and then Display or Hide, and steps frames to
 * let the animation finish. JournalPopup writes its hooks and callbacks into the fixture's
 * journal, so a test compares one list to check both order and count. The first entries of an
 * opening or closing appear within the call itself, the last ones when the animation ends.
 */
#include "ui/framework/abstract_popup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/world.h"
#include "support/case_name.h"
#include "support/ui_harness.h"
#include "ui/framework/i_popup_base_animation.h"
#include "ui/framework/popup_scale_animation.h"
#include "ui/framework/popup_test_kit.h"
#include "ui/framework/ui_input_switch.h"

namespace {

using popuptest::JournalPopup;
using popuptest::MakePopup;
using popuptest::NoticePopup;
using popuptest::OfferPopup;
using Journal = std::vector<std::string>;

const std::type_index kNotice = typeid(NoticePopup);
const std::type_index kOffer = typeid(OfferPopup);

class AbstractPopupTest : public testsupport::UiTest {
 protected:
  // Past any animation of `seconds` (a frame more for the frame the tweens start in).
  void Settle(double seconds = 0.3) { StepSeconds(seconds + 2 * frameSeconds()); }

  // Despite the name, the popup is built but not displayed. Listen adds the callback entries such
  // as "onDisplay" to the journal; without it just the hook entries such as "display start" are
  // written, as the test without motion shows.
  JournalPopup& Shown() {
    JournalPopup& popup = MakePopup<JournalPopup>(canvas(), "Journal");
    popup.journal = &journal;
    popup.Listen();
    popup.Build();
    return popup;
  }

  Journal journal;
};

// [the live popups] -----------------------------------------------------------

struct LiveCase {
  std::string name;
  std::vector<bool> notices;  // true: a notice, false: an offer, made in this order
  bool any = false;
  bool notice = false;
  bool otherThanNotice = false;
  friend std::ostream& operator<<(std::ostream& out, const LiveCase& c) { return out << c.name; }
};

class LivePopupsTest : public AbstractPopupTest, public testing::WithParamInterface<LiveCase> {};

TEST_P(LivePopupsTest, AnswerWhichPopupsExist) {
  const LiveCase& c = GetParam();
  for (const bool notice : c.notices) {
    if (notice) {
      MakePopup<NoticePopup>(canvas(), "Notice");  // made, never displayed: it exists
    } else {
      MakePopup<OfferPopup>(canvas(), "Offer");
    }
  }
  EXPECT_EQ(AbstractPopup::IsAnyPopupActive(), c.any);
  EXPECT_EQ(AbstractPopup::IsPopupActive(kNotice), c.notice);
  // The exception is by class, not by object: two notices still give false here, while one offer
  // beside a notice gives true.
  EXPECT_EQ(AbstractPopup::IsPopupActiveExcept({kNotice}), c.otherThanNotice);
  EXPECT_EQ(AbstractPopup::GetActivePopups().size(), c.notices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Popups, LivePopupsTest,
    testing::Values(LiveCase{"none", {}, false, false, false}, LiveCase{"a notice", {true}, true, true, false},
                    LiveCase{"two notices", {true, true}, true, true, false},
                    LiveCase{"an offer", {false}, true, false, true},
                    LiveCase{"a notice and an offer", {true, false}, true, true, true}),
    testsupport::CaseNames());

TEST_F(AbstractPopupTest, AllLivePopupsComeClassByClassInTheOrderMade) {
  OfferPopup& first = MakePopup<OfferPopup>(canvas(), "Offer1");
  NoticePopup& second = MakePopup<NoticePopup>(canvas(), "Notice");
  OfferPopup& third = MakePopup<OfferPopup>(canvas(), "Offer2");
  // Offer1, Notice, Offer2 were made in that order, yet Offer2 comes before Notice: popups are
  // grouped by class first, and the order of making holds inside a group.
  EXPECT_EQ(AbstractPopup::GetActivePopups(), (std::vector<AbstractPopup*>{&first, &third, &second}));
  EXPECT_EQ(AbstractPopup::GetActivePopup<OfferPopup>(), (std::vector<OfferPopup*>{&first, &third}));
  EXPECT_EQ(AbstractPopup::GetActivePopups(kNotice), (std::vector<AbstractPopup*>{&second}));
}

TEST_F(AbstractPopupTest, APopupThatDestroysItselfOnClosedLeavesItsClassOnceGone) {
  NoticePopup& popup = MakePopup<NoticePopup>(canvas(), "Notice");
  // The popup is destroyed from inside its own closing notification, so the code that raises
  // onClosed has to cope with its popup being marked for destruction there.
  popup.onClosed = [&popup] { platform::Destroy(popup.gameObject()); };
  popup.Build();
  popup.Display();
  Settle();
  popup.Hide();
  Settle();
  EXPECT_FALSE(AbstractPopup::IsPopupActive(kNotice));
  EXPECT_TRUE(AbstractPopup::GetActivePopups().empty());
}

// [notifications and input] ---------------------------------------------------

TEST_F(AbstractPopupTest, NotificationsComeInOrderAndInputIsHeldWhileItAnimates) {
  JournalPopup& popup = Shown();
  popup.Display();
  // No frame has been stepped yet, so these two entries and the input hold come from the Display
  // call itself.
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay"}));
  EXPECT_TRUE(popup.IsActive());
  EXPECT_TRUE(popup.IsScreenTransitionRunning());
  EXPECT_FALSE(UIInputSwitch::IsInputActive());

  Settle();
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "display end", "onDisplayed"}));
  EXPECT_FALSE(popup.IsScreenTransitionRunning());
  EXPECT_TRUE(UIInputSwitch::IsInputActive());

  journal.clear();
  popup.Hide();
  EXPECT_EQ(journal, (Journal{"hide start", "onClose"}));
  // A closing popup still counts as active until its animation ends; the same check turns false
  // after Settle below.
  EXPECT_TRUE(popup.IsActive());
  EXPECT_FALSE(UIInputSwitch::IsInputActive());

  Settle();
  EXPECT_EQ(journal, (Journal{"hide start", "onClose", "hide end", "onClosed"}));
  EXPECT_FALSE(popup.IsActive());
  EXPECT_FALSE(popup.root->activeSelf());
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

class DestroyedMidAnimationTest : public AbstractPopupTest, public testing::WithParamInterface<bool> {};

TEST_P(DestroyedMidAnimationTest, GivesInputBack) {
  JournalPopup& popup = Shown();
  popup.Display();
  // With false the popup is destroyed three frames into its display; with true it is first shown
  // fully, then destroyed three frames into its hide.
  if (GetParam()) {
    Settle();
    popup.Hide();
  }
  StepFrames(3);
  // Guards the test's premise: if the animation had already ended, input would be back anyway and
  // the checks after Destroy would prove nothing.
  ASSERT_FALSE(UIInputSwitch::IsInputActive());
  platform::Destroy(popup.gameObject());
  // Destruction takes effect with the frame, so input and the list of live popups are checked
  // after it.
  StepFrame();
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  EXPECT_FALSE(AbstractPopup::IsAnyPopupActive());
}

INSTANTIATE_TEST_SUITE_P(Animations, DestroyedMidAnimationTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hiding" : "Showing"; });

TEST_F(AbstractPopupTest, HideWhileClosingAndDisplayWhileShownDoNothing) {
  JournalPopup& popup = Shown();
  popup.Display();
  StepFrames(3);
  // Display is repeated once mid-animation and once fully shown, and Hide once mid-animation and
  // once closed. The eight entries expected below each appear once, so none of the repeated calls
  // notified again or restarted an animation.
  popup.Display();
  Settle();
  popup.Display();
  popup.Hide();
  StepFrames(3);
  popup.Hide();
  Settle();
  popup.Hide();
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "display end", "onDisplayed", "hide start", "onClose",
                              "hide end", "onClosed"}));
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

TEST_F(AbstractPopupTest, AHideWhileShowingStopsTheDisplayAndCloses) {
  JournalPopup& popup = Shown();
  popup.Display();
  StepFrames(3);
  popup.Hide();
  Settle();
  // "display end" and "onDisplayed" are absent even though Settle runs long enough for the display
  // to have finished: the hide cancels the rest of the display instead of waiting for it.
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "hide start", "onClose", "hide end", "onClosed"}));
  EXPECT_EQ(popup.state(), PopupState::Closed);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

TEST_F(AbstractPopupTest, AClosedPopupCanBeDisplayedAgain) {
  JournalPopup& popup = Shown();
  popup.Display();
  Settle();
  popup.Hide();
  Settle();
  // Clearing here leaves the second display alone in the journal, which must notify in full just
  // like a first one.
  journal.clear();
  popup.Display();
  Settle();
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "display end", "onDisplayed"}));
  EXPECT_TRUE(popup.root->activeSelf());
}

TEST_F(AbstractPopupTest, CallbacksAppendOrReplace) {
  JournalPopup& popup = Shown();
  // Listen has already registered its own callbacks. += runs after them, so "onDisplay" stays and
  // "appended" follows it, while = discards them, so "replaced" stands where "onDisplayed" would
  // have been.
  popup.onDisplay += [this] { journal.emplace_back("appended"); };
  popup.onDisplayed = [this] { journal.emplace_back("replaced"); };
  popup.Display();
  Settle();
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "appended", "display end", "replaced"}));
}

// [building] ------------------------------------------------------------------

TEST_F(AbstractPopupTest, BuildAddsTheScaleAnimationWhereTheRootHasNone) {
  NoticePopup& popup = MakePopup<NoticePopup>(canvas(), "Notice");
  popup.Build();
  EXPECT_NE(dynamic_cast<PopupScaleAnimation*>(popup.animation()), nullptr);
  EXPECT_EQ(popup.root->GetComponent<IPopupBaseAnimation>(), popup.animation());
}

TEST_F(AbstractPopupTest, AnAnimationWithoutMotionOpensAndClosesAtOnce) {
  JournalPopup& popup = MakePopup<JournalPopup>(canvas(), "Journal");
  popup.journal = &journal;
  // The plain base animation must be on the root before Build, which adds a scale animation where
  // it finds none. As it has no motion, both the start and end entries are written inside Display
  // and Hide, and the test steps no frame.
  popup.root->AddComponent<IPopupBaseAnimation>();
  popup.Build();
  popup.Display();
  EXPECT_EQ(journal, (Journal{"display start", "display end"}));
  EXPECT_TRUE(popup.root->activeSelf());
  popup.Hide();
  EXPECT_EQ(journal, (Journal{"display start", "display end", "hide start", "hide end"}));
  EXPECT_FALSE(popup.root->activeSelf());
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

TEST_F(AbstractPopupTest, DisplayOrHideBeforeBuildAndBuildWithoutARootAreErrors) {
  NoticePopup& popup = MakePopup<NoticePopup>(canvas(), "Notice");
  EXPECT_THROW(popup.Display(), std::logic_error);
  EXPECT_THROW(popup.Hide(), std::logic_error);
  // The root is cleared last because Build is the call that checks for it; the two calls above
  // fail for want of a Build, with the root still in place.
  popup.root.reset();
  EXPECT_THROW(popup.Build(), std::logic_error);
}

TEST_F(AbstractPopupTest, ReleaseDropsTheCallbacksAndDestroysThePopup) {
  JournalPopup& popup = Shown();
  popup.Display();
  Settle();
  popup.Release();
  StepFrame();
  EXPECT_FALSE(AbstractPopup::IsAnyPopupActive());
  // The journal ends with the display's entries: Release destroys the popup without going through
  // a hide, so neither the hide hooks nor the close callbacks run.
  EXPECT_EQ(journal, (Journal{"display start", "onDisplay", "display end", "onDisplayed"}));
}

}  // namespace
