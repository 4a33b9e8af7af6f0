/*
 * Each button's handler is keyed by the popup, so removing that key before adding keeps repeated
 * displays from stacking handlers. The action is copied, so changing action1 or action2 afterwards
 * takes effect at the next display.
 */
#include "ui/framework/popup_with_two_buttons.h"

namespace {

void BindOnce(platform::Button* button, const platform::Object& owner, std::function<void()> action) {
  if (button == nullptr) return;
  button->onClick.Remove(&owner);
  button->onClick.Add(&owner, [action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace

void PopupWithTwoButtons::OnDisplayAnimationStart() {
  AbstractPopup::OnDisplayAnimationStart();
  BindOnce(m_button1.get(), *this, action1);
  BindOnce(m_button2.get(), *this, action2);
}
