#pragma once
// Canvas: the root of a UI tree. Its rectangle is the screen in canvas
// units — the 1080 × 1920 portrait reference, scaled to the screen by its
// CanvasScaler (by default the whole reference stays visible and the canvas
// grows along the screen's longer side). Every RectTransform below is
// resolved by the layout pass at the end of each frame, and on demand by
// Layout() (the event system lays out before it hit-tests).
//
// A Canvas inside another canvas lays out as an ordinary rectangle.

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_layout.h"

namespace platform {

class Canvas : public Component {
 public:
  CanvasScaler scaler;

  // The display's size in pixels (platform::Screen), shared by every canvas.
  static void SetScreenSize(Vec2 pixels);
  static Vec2 ScreenSize();

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in canvas units.
  Vec2 size() const;
  // Canvas space (y up, from the lower left) to screen pixels (y down).
  Affine2 toScreen() const;
  // True for a canvas that roots its own tree (no canvas above it).
  bool isRoot() const;

  // Resolves every rectangle of the tree now.
  void Layout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
