/*
 * Passes a click on to onClick while the button is interactable.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.InvokeIsolated("button click");
}

}  // namespace platform
