#pragma once
// The start-up's switch for the scene's UI input as a whole. It is a hold
// under the caller's object, as every other owner's (UIInputSwitch): a popup
// or a screen switch that gives its own hold back meanwhile never lets a
// press through while the start-up still holds input.

#include "platform/scene/object.h"
#include "ui/framework/ui_input_switch.h"

class EventSystemUtility {
 public:
  EventSystemUtility() = delete;

  // false: `owner` holds input; true: `owner` lets go of its hold.
  static void SetActiveInput(bool active, const platform::Object& owner) {
    UIInputSwitch::SetActiveInput(active, owner);
  }
};
