/*
 * Keeps a slider's value and mirrors it in the anchors of its fill and handle. A press or drag
 * becomes a fraction of the sliding area, then a value in the range, and ends in Set, which stores
 * it, moves the visuals and raises the event. The stored value is fitted again on each read,
 * because the range fields can be changed directly.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::Fit(float value) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  const float v = std::clamp(value, lo, hi);
  // Rounding can step outside a fractional range, hence the second clamp: in 0.5 to 3.5, the value
  // 3.5 rounds to 4 and comes back to 3.
  return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

void Slider::Set(float value, bool notify) {
  // Taken through Fit, so a range change that already altered the visible value does not count as
  // a change here.
  const float before = this->value();
  value_ = Fit(value);
  UpdateVisuals();
  if (value_ != before && notify) onValueChanged.InvokeIsolated("slider change", value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Both differences keep their sign, so a reversed range works: from 10 to 0, the value 8 gives
  // -2 / -10 = 0.2.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * value); }

void Slider::OnPointerDown(const PointerEvent& e) { FollowPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { FollowPointer(e.position); }

void Slider::FollowPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  const RectTransform* area = rectTransform();
  if (RectTransform* handle = handleRect.get(); handle != nullptr && handle->parent() != nullptr) {
    area = handle->parent()->AsRect();
  } else if (RectTransform* fill = fillRect.get(); fill != nullptr && fill->parent() != nullptr) {
    area = fill->parent()->AsRect();
  }
  Vec2 local;
  if (area == nullptr || !ScreenToLocal(*area, screen, local)) return;
  const int axis = AxisOf(direction);
  const float lo = axis == 0 ? area->rect.x : area->rect.y;
  const float span = axis == 0 ? area->rect.width : area->rect.height;
  // An area without extent, as before its first layout, would make the division below meaningless.
  if (span <= 0) return;
  float t = std::clamp(((axis == 0 ? local.x : local.y) - lo) / span, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float n = normalizedValue();
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    On(fill->anchorMin, axis) = reversed ? 1 - n : 0;
    On(fill->anchorMax, axis) = reversed ? 1 : n;
  }
  if (RectTransform* handle = handleRect.get()) {
    On(handle->anchorMin, axis) = On(handle->anchorMax, axis) = reversed ? 1 - n : n;
  }
}

}  // namespace platform
