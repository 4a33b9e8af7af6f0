#pragma once
// ScrollRect: a scroll view. Its content rectangle moves inside the viewport
// (the scroll view's own rectangle unless set; give it a RectMask to clip)
// when dragged or turned by the mouse wheel, and never beyond its ends: a
// content smaller than the viewport rests at its top (or left). The layout
// pass clamps it after laying out the content, so rows added or removed
// never leave it stranded.

#include "platform/scene/event.h"
#include "platform/ui/rect_ref.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class RectTransform;

class ScrollRect : public PointerHandler {
 public:
  RectRef content;
  RectRef viewport;  // empty: the scroll view's own rectangle
  bool vertical = true;
  bool horizontal = false;
  float scrollSensitivity = 60;  // canvas units per wheel step

  // Raised with the normalized position whenever the content moves.
  Event<Vec2> onValueChanged;

  // The positions lay the canvas out first, so they hold right after the
  // content changed.
  // 0 at the bottom, 1 at the top; 1 when the content fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // 0 at the left, 1 at the right; 0 when the content fits.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  // Moves the content back inside its ends (the layout pass calls it).
  void Clamp();

  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  RectTransform* Viewport() const;
  // Moves the content by this many canvas units in the viewport's space.
  void Move(Vec2 canvasDelta);
  // The content's and the viewport's rectangles in canvas space.
  bool Bounds(Rect& contentRect, Rect& viewRect) const;
  float Normalized(int axis, bool layOut) const;
  void LayOut() const;
  void SetNormalized(int axis, float value);
};

}  // namespace platform
