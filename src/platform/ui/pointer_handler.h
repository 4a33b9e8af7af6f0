#pragma once
// PointerHandler: a component that takes presses, drags or wheel scrolls
// from the event system. A press goes to the first handler that takes
// presses on the hit graphic's object or above it; a drag to the first that
// takes drags; so a button inside a scroll view clicks, and a drag that
// starts on it scrolls the view. Where no UI lies under the pointer, the
// handlers on the 3D collider the current camera's ray meets first (or
// above it) take it the same way.

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels, y down
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // pixels moved since the last event
  Vec2 scroll;         // wheel steps; y > 0 turns the wheel away from the player
  // The camera whose ray met the handler's collider; nullptr for the UI.
  Camera* camera = nullptr;
};

class PointerHandler : public Component {
 public:
  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  virtual bool TakesScroll() const { return false; }
  // True for a handler that follows the pointer from the press on (a slider)
  // instead of after the drag threshold.
  virtual bool DragsAtOnce() const { return false; }
  // False refuses the press (a button that is not interactable); the press
  // is still stopped here and reaches nothing below.
  virtual bool AcceptsPress() const { return true; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Down and up on this same handler, with no drag taken by another between.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace platform
