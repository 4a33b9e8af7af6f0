/*
 * Settles an easing fill on its target by measuring the gap in screen pixels, and turns raw
 * numbers into drawable fills.
 */
#include "ui/screens/bar_fill.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace {

constexpr float kReferenceWidth = 1080;  // canvas units of the portrait reference
constexpr float kHalfPixel = 0.5F;

float ScreenWidth(const platform::Image& bar) {
  const platform::RectTransform* rect = bar.gameObject().rectTransform();
  const float width = rect != nullptr ? rect->rect.width : 0;
  if (width <= 0) return kReferenceWidth;
  const platform::Canvas* canvas = platform::RootCanvas(bar.gameObject());
  return width * (canvas != nullptr ? canvas->scaleFactor() : 1);
}

}  // namespace

float SettleFill(const platform::Image& bar, float eased, float target) {
  // On a bar 600 pixels wide, a gap of 0.0005 is 0.3 pixels and gives the target, while 0.001 is
  // 0.6 pixels and keeps easing.
  return std::abs(target - eased) * ScreenWidth(bar) < kHalfPixel ? target : eased;
}

float FillFraction(double value) {
  // This test comes first because the clamp would let NaN through and turn positive infinity into
  // a full bar.
  if (!std::isfinite(value)) return 0;
  return static_cast<float>(std::clamp(value, 0.0, 1.0));
}
