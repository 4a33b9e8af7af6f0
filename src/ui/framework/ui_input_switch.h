#pragma once
// The switch for all UI input, as holds: an owner that takes input away (a
// popup while it animates, a screen switch, the start-up) holds it and gives
// it back when its step ends; input is on while no owner holds it, and a
// destroyed owner's hold ends with it. Every call finds the scene's current
// event system; with none (a run without UI) it does nothing.

#include "platform/scene/object.h"

class UIInputSwitch {
 public:
  UIInputSwitch() = delete;

  // false: `owner` holds input; true: `owner` lets go of its hold.
  static void SetActiveInput(bool active, const platform::Object& owner);
  // True when presses reach the UI (no hold, or no event system at all).
  static bool IsInputActive();
};
