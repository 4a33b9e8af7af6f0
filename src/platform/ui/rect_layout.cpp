/*
 * Turns anchors, pivots and canvas settings into rectangles, matrices and a scale, without
 * touching any scene object.
 */
#include "platform/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

ResolvedRect ResolveRect(const Rect& parentRect, const RectPlacement& placement) {
  const Vec2 parentSize = parentRect.size();
  const Vec2 anchorLo = parentRect.min() + Scale(placement.anchorMin, parentSize);
  const Vec2 anchorHi = parentRect.min() + Scale(placement.anchorMax, parentSize);
  const Vec2 size = (anchorHi - anchorLo) + placement.sizeDelta;
  // With anchors landing at 0 and 200 and a pivot of 0.25, the anchor point is 50.
  const Vec2 anchorPoint = anchorLo + Scale(anchorHi - anchorLo, placement.pivot);
  const Vec2 position = anchorPoint + placement.anchoredPosition;

  return {{-placement.pivot.x * size.x, -placement.pivot.y * size.y, size.x, size.y}, position};
}

Affine2 LocalMatrix(Vec2 position, float degrees, Vec2 scale) {
  // The rightmost factor acts first, so scaling and turning happen about the pivot before the
  // move.
  return Affine2::Translate(position) * Affine2::Rotate(degrees) * Affine2::Scale(scale);
}

float ScaleFactor(const CanvasScaler& scaler, Vec2 screenSize) {
  const Vec2 ref = scaler.referenceResolution;
  // Guards the divisions and logarithms below, which need positive ratios.
  if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  const float byWidth = screenSize.x / ref.x;
  const float byHeight = screenSize.y / ref.y;
  if (scaler.mode == CanvasScaleMode::Fit) return std::min(byWidth, byHeight);
  const float match = std::clamp(scaler.matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a plain
  // average gives 1.25.
  return std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
}

Affine2 CanvasToScreen(float scaleFactor, Vec2 screenSize) {
  return {scaleFactor, 0, 0, -scaleFactor, 0, screenSize.y};
}

}  // namespace platform
