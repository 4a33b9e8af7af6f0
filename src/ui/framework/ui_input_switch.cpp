/*
 * Turns the on/off call into a hold or release kept by the event system; nothing is stored here,
 * so release with the same owner.
 */
#include "ui/framework/ui_input_switch.h"

#include "platform/ui/event_system.h"

void UIInputSwitch::SetActiveInput(bool active, const platform::Object& owner) {
  platform::EventSystem* events = platform::EventSystem::current();
  if (events == nullptr) return;
  if (active) {
    events->Release(owner);
  } else {
    events->Hold(owner);
  }
}

bool UIInputSwitch::IsInputActive() {
  const platform::EventSystem* events = platform::EventSystem::current();
  return events == nullptr || !events->inputHeld();
}
