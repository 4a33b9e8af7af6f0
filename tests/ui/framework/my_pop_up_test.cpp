/*
 * Checks the message box: which buttons each form shows, how the panel settles, grows and shrinks,
 * and how often a button's action runs. The fixture makes its own box under the factory's popup
 * parent and writes the box's four events into a journal. A test displays the box, steps frames
 * until the animation is over, and then presses buttons through the event system or hides the box.
 * The last test runs on a launched game instead, to see the click feedback.
 */
#include "ui/framework/my_pop_up.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "support/case_name.h"
#include "support/game_world.h"
#include "ui/framework/message_box_kit.h"
#include "ui/framework/popup_templates.h"

namespace {

using popuptest::kBox;
using popuptest::MessageBoxTest;
using Journal = std::vector<std::string>;

// A box of its own, which stays once hidden (the factory's would go).
class MyPopUPTest : public MessageBoxTest {
 protected:
  // popups() needs the factory, which the base class has already set up by the time this member is
  // initialised. The events are hooked once per box, and hiding clears them, so the journal covers
  // a single display.
  MyPopUPTest() : box(*platform::Instantiate<MyPopUP>(ui::MessageBoxTemplate(ui::Theme::Blue()), &popups())) {
    box.onDisplay.Add([this] { journal.emplace_back("onDisplay"); });
    box.onDisplayed.Add([this] { journal.emplace_back("onDisplayed"); });
    box.onHide.Add([this] { journal.emplace_back("onHide"); });
    box.onHidden.Add([this] { journal.emplace_back("onHidden"); });
  }

  bool Shown(const char* button) const { return box.gameObject().Find(std::string("Panel/") + button)->activeSelf(); }
  float PanelScale() const { return box.target->localScale.x; }

  MyPopUP& box;
  Journal journal;
};

struct FormCase {
  std::string name;
  bool question = false;
  friend std::ostream& operator<<(std::ostream& out, const FormCase& c) { return out << c.name; }
};

class MessageBoxFormTest : public MyPopUPTest, public testing::WithParamInterface<FormCase> {};

TEST_P(MessageBoxFormTest, ShowsOnlyTheButtonsOfItsForm) {
  const bool question = GetParam().question;
  if (question) {
    box.Display("Quit?", [] {}, [] {});
  } else {
    box.Display("Saved.", [] {});
  }
  // The call with two actions makes a question with Yes and No; the call with one makes a notice
  // with Ok.
  EXPECT_EQ(box.mesagText->text, question ? "Quit?" : "Saved.");
  EXPECT_EQ(Shown("Ok"), !question);
  EXPECT_EQ(Shown("Yes"), question);
  EXPECT_EQ(Shown("No"), question);
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageBoxFormTest,
                         testing::Values(FormCase{"ok", false}, FormCase{"yes and no", true}),
                         testsupport::CaseNames());

TEST_F(MyPopUPTest, SettlesThenGrowsAndShrinksBackBeforeItHides) {
  box.Display("Saved.", [] {});
  EXPECT_EQ(journal, (Journal{"onDisplay"}));
  // The scale is set before the first frame, so the panel does not flash at full size before it
  // grows.
  EXPECT_FLOAT_EQ(PanelScale(), MyPopUP::kHiddenScale);
  StepFrame();
  EXPECT_FALSE(box.target->gameObject().activeSelf()) << "the layout settles with the panel hidden for a frame";
  StepFrame();
  EXPECT_TRUE(box.target->gameObject().activeSelf());
  Settle();
  EXPECT_EQ(journal, (Journal{"onDisplay", "onDisplayed"}));
  EXPECT_FLOAT_EQ(PanelScale(), 1);

  box.Hide();
  EXPECT_EQ(journal, (Journal{"onDisplay", "onDisplayed", "onHide"}));
  // The hide is still shrinking the panel at 0.1 s, so the box object must remain active; onHidden
  // comes after the Settle below.
  StepSeconds(0.1);
  EXPECT_TRUE(box.gameObject().activeSelf());
  Settle();
  EXPECT_EQ(journal, (Journal{"onDisplay", "onDisplayed", "onHide", "onHidden"}));
  EXPECT_TRUE(box.onHidden.Empty()) << "the events are cleared once hidden";
}

TEST_F(MyPopUPTest, AButtonRunsItsActionAfterTheClickAndLeavesClosingToIt) {
  int oks = 0;
  box.Display("Saved.", [&oks] { ++oks; });
  Settle();
  PressButton("Ok");
  EXPECT_EQ(oks, 1);
  // The box does not close itself after a press: an action that wants it closed has to call Hide.
  EXPECT_EQ(box.state(), MessageBoxState::Shown);
}

struct TwiceCase {
  std::string name;
  bool actionHides = false;
  friend std::ostream& operator<<(std::ostream& out, const TwiceCase& c) { return out << c.name; }
};

class SecondTapTest : public MyPopUPTest, public testing::WithParamInterface<TwiceCase> {};

TEST_P(SecondTapTest, RunsNoActionAgain) {
  int yes = 0;
  int no = 0;
  // `hides` is copied into the action, while the counter is held by reference so that the test
  // sees it change.
  box.Display(
      "Quit?",
      [&, hides = GetParam().actionHides] {
        ++yes;
        if (hides) box.Hide();
      },
      [&no] { ++no; });
  Settle();
  PressButton("Yes");
  // In one case the box is already hiding when this press comes, in the other it is still fully
  // shown. Neither a second Yes nor a No may run after the first press, so the guard cannot rest
  // on the hiding state alone.
  PressButton("Yes");
  PressButton("No");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, SecondTapTest,
                         testing::Values(TwiceCase{"while it hides", true}, TwiceCase{"while it stays", false}),
                         testsupport::CaseNames());

TEST_F(MyPopUPTest, AHideWhileItSettlesKeepsThePanelHidden) {
  box.Display("Saved.", [] {});
  // One frame in, the panel is still switched off for the layout and the growing has not begun.
  StepFrame();
  box.Hide();
  StepFrames(3);
  EXPECT_FALSE(box.target->gameObject().activeSelf());
  Settle();
  // onDisplayed is missing since the display was cut short, but onHide and onHidden still come, so
  // code waiting for the close is told.
  EXPECT_EQ(journal, (Journal{"onDisplay", "onHide", "onHidden"}));
  EXPECT_FLOAT_EQ(PanelScale(), MyPopUP::kHiddenScale);
}

TEST_F(MyPopUPTest, DisplayWhileShownAndHideWhileHidingDoNothing) {
  box.Display("First", [] {});
  box.Display("Second", [] {});
  Settle();
  box.Hide();
  box.Hide();
  Settle();
  // One entry per event: the second Display and the second Hide notified nobody.
  EXPECT_EQ(journal, (Journal{"onDisplay", "onDisplayed", "onHide", "onHidden"}));
}

class MessageBoxClickTest : public testsupport::GameWorldTest {};

TEST_F(MessageBoxClickTest, AClickGivesTheGamesClickFeedbackBeforeTheAction) {
  deviceHasHaptics = true;
  DataManagerExtension::HAPTIC(true);
  Launch();
  auto* box = platform::Instantiate<MyPopUP>(ui::MessageBoxTemplate(ui::Theme::Blue()));
  // -1 tells an action that did not run from one that ran before the feedback. The tick count is
  // read inside the action, so 1 proves that the haptic tick came first.
  int ticksSeen = -1;
  box->OnClick([&] { ticksSeen = hapticTicks; });
  EXPECT_EQ(ticksSeen, 1);
}

}  // namespace
