/*
 * Checks that the two buttons of a popup run the actions assigned to it, and that a later Display
 * binds them afresh. The fixture sets the buttons and actions before Build, and the tests press by
 * object path once the show has ended.
 */
#include "ui/framework/popup_with_two_buttons.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/framework/popup_test_kit.h"

namespace {

class PopupWithTwoButtonsTest : public testsupport::UiTest {
 protected:
  PopupWithTwoButtonsTest() : popup(popuptest::MakePopup<PopupWithTwoButtons>(canvas(), "Bonus")) {
    platform::GameObject& panel = popup.GetTargetTransform()->gameObject();
    popup.m_button1 = &ui::MakeButton(panel, "Claim", "Claim", ui::At(0, 0, 300, 120), ui::Theme::Blue());
    popup.m_button2 = &ui::MakeButton(panel, "Skip", "Skip", ui::At(300, 0, 300, 120), ui::Theme::Blue());
    popup.action1 = [this] { ++claims; };
    popup.action2 = [this] { ++skips; };
    popup.Build();
  }

  void Show() {
    popup.Display();
    StepSeconds(0.4);
  }

  PopupWithTwoButtons& popup;
  int claims = 0;
  int skips = 0;
};

TEST_F(PopupWithTwoButtonsTest, EachButtonRunsItsAction) {
  Show();
  Press("Canvas/Bonus/Root/Panel/Claim");
  Press("Canvas/Bonus/Root/Panel/Skip");
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(skips, 1);
}

TEST_F(PopupWithTwoButtonsTest, ADisplayAgainBindsEachButtonOnceToTheActionsThen) {
  Show();
  popup.Hide();
  StepSeconds(0.4);
  popup.action1 = [this] { claims += 10; };
  Show();
  Press("Canvas/Bonus/Root/Panel/Claim");
  // The result tells the faults apart: 1 would be the old action, 11 both, and 20 the new one
  // bound twice.
  EXPECT_EQ(claims, 10);
}

}  // namespace
