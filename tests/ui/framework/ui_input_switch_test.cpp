/*
 * Checks that holds on input are kept per owner, so two objects that switch it off must both
 * switch it on again.
 */
#include "ui/framework/ui_input_switch.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"

namespace {

class UIInputSwitchTest : public testsupport::UiTest {};

TEST_F(UIInputSwitchTest, EachOwnerTakesAndGivesBackItsOwnHold) {
  platform::GameObject& startUp = Place(canvas(), "StartUp");
  platform::GameObject& popup = Place(canvas(), "Popup");
  UIInputSwitch::SetActiveInput(false, startUp);
  UIInputSwitch::SetActiveInput(false, popup);
  // Ends the popup's hold alone; the start-up's is still in force.
  UIInputSwitch::SetActiveInput(true, popup);
  EXPECT_FALSE(UIInputSwitch::IsInputActive()) << "the popup switched input on for the start-up";
  UIInputSwitch::SetActiveInput(true, startUp);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

}  // namespace
