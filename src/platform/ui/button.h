#pragma once
// Button: raises onClick when a press goes down and comes up on it (and no
// drag was taken by a scroll view in between) while it is interactable.

#include "platform/scene/event.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  Event<> onClick;

  bool TakesPress() const override { return true; }
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace platform
