#pragma once
// A factory with the built-in templates under "Canvas/Popups", for tests of
// the message box and the factory.

#include <string>

#include "platform/scene/game_object.h"
#include "support/ui_harness.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"

namespace popuptest {

inline constexpr const char* kBox = "Canvas/Popups/MessageBox";

class MessageBoxTest : public testsupport::UiTest {
 protected:
  MessageBoxTest() : factory(ui::AddPopupFactory(canvas())) {}

  platform::GameObject& popups() { return *factory.popupParentTransform; }
  // A frame for the copy's own destruction after the longest animation.
  void Settle() { StepSeconds(0.4); }
  void PressButton(const std::string& name) { Press(std::string(kBox) + "/Panel/" + name); }

  PopupUIManager& factory;
};

}  // namespace popuptest
