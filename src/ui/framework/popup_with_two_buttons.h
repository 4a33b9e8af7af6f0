#pragma once
// PopupWithTwoButtons: a popup with two buttons whose actions the caller
// sets before displaying it (the level-up popup, the bonus popups). Each
// display binds each button once, to the action held at that moment,
// replacing the binding of an earlier display.

#include <functional>

#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "ui/framework/abstract_popup.h"

class PopupWithTwoButtons : public AbstractPopup {
 public:
  platform::Ref<platform::Button> m_button1;
  platform::Ref<platform::Button> m_button2;
  std::function<void()> action1;
  std::function<void()> action2;

 protected:
  void OnDisplayAnimationStart() override;
};
