#pragma once
// Selectable: the base of the widgets a player operates (Button, Slider,
// InputField). One that is not interactable — by its own flag or by a
// CanvasGroup above it — refuses presses: nothing happens, and the press
// does not fall through to what lies below.

#include "platform/ui/pointer_handler.h"

namespace platform {

class Selectable : public PointerHandler {
 public:
  bool interactable = true;

  // The own flag and every enabled CanvasGroup above (and on) the object.
  bool IsInteractable() const;
  bool AcceptsPress() const override { return IsInteractable(); }
};

}  // namespace platform
