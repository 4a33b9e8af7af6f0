/*
 * Scrolls a content rectangle behind a viewport. Drags, wheel steps and set positions all go
 * through Move, which shifts the content and raises the change event; after a drag or wheel step
 * Clamp moves it again if it has passed its limits, so the event can come twice. Both rectangles
 * are compared as bounding boxes in canvas space, while the content's position is stored in its
 * parent's space.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

float Lo(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Hi(const Rect& r, int axis) { return axis == 0 ? r.max().x : r.max().y; }
float Span(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* own = viewport.get()) return own;
  return rectTransform();
}

bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
  const RectTransform* c = content.get();
  const RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return false;
  contentRect = platform::BoundingRect(CanvasMatrix(*c), c->rect);
  viewRect = platform::BoundingRect(CanvasMatrix(*v), v->rect);
  return true;
}

void ScrollRect::Move(Vec2 canvasDelta) {
  RectTransform* c = content.get();
  if (c == nullptr || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
  Affine2 toParent;  // canvas units into the content's parent's units
  if (c->parent() != nullptr && CanvasMatrix(*c->parent()).Invert(toParent)) {
    // The delta is a direction, so the parent's offset must not act on it.
    toParent.tx = toParent.ty = 0;
  }
  const Vec2 local = toParent.Apply(canvasDelta);
  c->anchoredPosition += local;
  // Kept in step with anchoredPosition, since Clamp and the event below measure the content
  // without running a layout first.
  c->localPosition.x += local.x;
  c->localPosition.y += local.y;
  if (!onValueChanged.Empty()) {
    onValueChanged.InvokeIsolated("scroll view change", Vec2{Normalized(0, false), Normalized(1, false)});
  }
}

void ScrollRect::Clamp() {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vec2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float d = 0;
    // Vertical lists rest at their top, horizontal ones at their left.
    const bool startHigh = axis == 1;
    // Content no larger than the view has nowhere to scroll and is pinned to its starting edge.
    if (Span(c, axis) <= Span(v, axis)) {
      d = startHigh ? Hi(v, axis) - Hi(c, axis) : Lo(v, axis) - Lo(c, axis);
    } else if (Hi(c, axis) < Hi(v, axis)) {
      // A view from 0 to 100 over content from -250 to 50 leaves a gap of 50 at the top, so the
      // content moves up 50.
      d = Hi(v, axis) - Hi(c, axis);
    } else if (Lo(c, axis) > Lo(v, axis)) {
      d = Lo(v, axis) - Lo(c, axis);
    }
    (axis == 0 ? offset.x : offset.y) = d;
  }
  Move(offset);
}

void ScrollRect::LayOut() const {
  if (Canvas* canvas = RootCanvas(gameObject())) canvas->Layout();
}

float ScrollRect::Normalized(int axis, bool layOut) const {
  if (layOut) LayOut();
  Rect c, v;
  if (!Bounds(c, v)) return axis == 1 ? 1.0f : 0.0f;
  const float overflow = Span(c, axis) - Span(v, axis);
  if (overflow <= 0) return axis == 1 ? 1.0f : 0.0f;
  // Content from -150 to 150 in a view from 0 to 100 overflows by 200, giving 150 / 200 = 0.75.
  return std::clamp((Lo(v, axis) - Lo(c, axis)) / overflow, 0.0f, 1.0f);
}

void ScrollRect::SetNormalized(int axis, float value) {
  LayOut();
  Rect c, v;
  if (!Bounds(c, v)) return;
  const float overflow = Span(c, axis) - Span(v, axis);
  if (overflow <= 0) return;
  // Solves Normalized for the content's low edge: at 1 the high edges meet, at 0 the low ones.
  const float target = Lo(v, axis) - std::clamp(value, 0.0f, 1.0f) * overflow;
  const float d = target - Lo(c, axis);
  Move(axis == 0 ? Vec2{d, 0} : Vec2{0, d});
}

float ScrollRect::verticalNormalizedPosition() const { return Normalized(1, true); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0, true); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }

void ScrollRect::OnBeginDrag(const PointerEvent&) {}

void ScrollRect::OnDrag(const PointerEvent& e) {
  const Canvas* canvas = RootCanvas(gameObject());
  // Pixels become canvas units: at scale 2, a drag of 10 pixels moves the content 5 units.
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // Screen y grows downwards, canvas y upwards.
  Move({horizontal ? e.delta.x / scale : 0, vertical ? -e.delta.y / scale : 0});
  Clamp();
}

// The wheel moves one axis only; vertical comes first if both are enabled.
void ScrollRect::OnScroll(const PointerEvent& e) {
  // Turning the wheel away from the player shows what lies above.
  if (vertical) Move({0, -e.scroll.y * scrollSensitivity});
  else if (horizontal) Move({e.scroll.y * scrollSensitivity, 0});
  Clamp();
}

}  // namespace platform
