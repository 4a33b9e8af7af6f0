#pragma once
// Slider: a value between minValue and maxValue set by pressing and dragging
// along it. The fill rectangle's anchors follow the value (from the start
// edge to the value) and so does the handle's; the pointer is read across
// the handle's parent (the handle's sliding area), else the fill's parent,
// else the slider's own rectangle.

#include "platform/scene/event.h"
#include "platform/ui/rect_ref.h"
#include "platform/ui/selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  RectRef fillRect;
  RectRef handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  // Raised with the new value when it changes (never for the same value).
  Event<float> onValueChanged;

  // Always inside the range (and whole with wholeNumbers), also after the
  // range changed.
  float value() const { return Fit(value_); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Fit(float value) const;
  void Set(float value, bool notify);
  void FollowPointer(Vec2 screen);
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace platform
