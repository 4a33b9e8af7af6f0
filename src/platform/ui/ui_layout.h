#pragma once
// The layout pass and the spaces of the UI.
//
// [Pass]    LayoutTree resolves, from a canvas down, every active object's
//           rectangle into RectTransform::rect (own space, pivot at the
//           origin) and its pivot's place into localPosition: a content
//           size fitter first, then the rectangle, then a layout group places
//           the children, then the children, then a scroll view clamps.
// [Spaces]  Own space -> parent's space by LocalMatrix (position, rotation
//           about z, scale); up to the canvas by CanvasMatrix; to the screen
//           by Canvas::toScreen.

#include "platform/scene/game_object.h"
#include "platform/ui/geometry.h"

namespace platform {

class Canvas;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class ScrollRect;
class Text;

// The object's components that take part in layout (the first of each kind),
// enabled or not; nothing for an object that is not a UI object.
struct LayoutParts {
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  ScrollRect* scroll = nullptr;
  LayoutElement* element = nullptr;
  Text* text = nullptr;
};
LayoutParts LayoutPartsOf(const GameObject& object);

// Does nothing when called from within a pass.
void LayoutTree(Canvas& canvas);

// What the object would like to be (see layout_group.h for the order), when
// it is `size` large (a text wraps at that width); by default at its
// current size.
Vec2 PreferredSize(const GameObject& object);
Vec2 PreferredSize(const GameObject& object, Vec2 size);

Affine2 LocalMatrix(const Transform& transform);
// Own space to the space of the canvas at the root of its tree.
Affine2 CanvasMatrix(const Transform& transform);
// The canvas at the root of the object's tree, or nullptr.
Canvas* RootCanvas(const GameObject& object);
// Own space to screen pixels; identity outside a canvas.
Affine2 ScreenMatrix(const Transform& transform);

// The screen point in the rectangle's own space; false when the rectangle is
// squashed flat (it has no inverse).
bool ScreenToLocal(const RectTransform& rect, Vec2 screen, Vec2& local);
// The rectangle's centre in screen pixels.
Vec2 ScreenCenter(const RectTransform& rect);

// Moves the rectangle so that its pivot lands on a canvas-space point (the
// way effects are placed "at the position" of another widget).
void SetCanvasPosition(RectTransform& rect, Vec2 canvasPoint);
// The pivot's place in canvas space.
Vec2 CanvasPosition(const RectTransform& rect);

}  // namespace platform
