#pragma once
// Where a rectangle lands inside its parent's. The anchors are fractions of
// the parent's rectangle (min = max pins a point, min < max stretches); the
// size is the anchors' span plus sizeDelta; the pivot (fractions of the own
// rectangle) sits at the anchor point, blended by the pivot where the anchors
// stretch, moved by anchoredPosition. Scale and rotation then turn the
// rectangle about its pivot (LocalMatrix).

#include "platform/ui/geometry.h"

namespace platform {

struct RectPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

struct ResolvedRect {
  Rect rect;      // own rectangle in own space: the pivot is the origin
  Vec2 position;  // the pivot in the parent's own space
};

ResolvedRect ResolveRect(const Rect& parentRect, const RectPlacement& placement);

// Own space to the parent's: scaled, turned counter-clockwise by `degrees`,
// then moved to `position`.
Affine2 LocalMatrix(Vec2 position, float degrees, Vec2 scale);

// How the 1080 × 1920 reference canvas meets a screen.
enum class CanvasScaleMode {
  // The whole reference rectangle stays visible at any aspect: the canvas
  // grows beyond the reference along the screen's longer side.
  Fit,
  // Blends the width ratio (match 0) and the height ratio (match 1) in log space.
  MatchWidthOrHeight,
};

struct CanvasScaler {
  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode mode = CanvasScaleMode::Fit;
  float matchWidthOrHeight = 0;
};

// Screen pixels per canvas unit.
float ScaleFactor(const CanvasScaler& scaler, Vec2 screenSize);

// Canvas space (y up, units) to screen space (y down, pixels).
Affine2 CanvasToScreen(float scaleFactor, Vec2 screenSize);

}  // namespace platform
