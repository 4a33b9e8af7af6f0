/*
 * Chooses the geometry of an image by its type and leaves the computing to FitAspect, SlicePieces
 * and FillTriangles.
 */
#include "platform/ui/image.h"

#include "platform/scene/transform.h"

namespace platform {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || sprite.size.x <= 0 || sprite.size.y <= 0) return;
  // Zero span means the anchors coincide on that axis, so sizeDelta alone sets the size.
  const Vec2 span = rt->anchorMax - rt->anchorMin;
  // Only the unstretched axes can take a size of their own.
  if (span.x == 0) rt->sizeDelta.x = sprite.size.x;
  if (span.y == 0) rt->sizeDelta.y = sprite.size.y;
}

Rect Image::DrawRect(const Rect& rect) const {
  // Sliced images ignore preserveAspect, since their middle pieces are meant to stretch.
  if (preserveAspect && type != ImageType::Sliced) return FitAspect(rect, sprite.size);
  return rect;
}

void Image::Slices(const Rect& rect, std::vector<SlicePiece>& out) const {
  if (type != ImageType::Sliced || sprite.border.IsEmpty()) {
    // Emptied here because SlicePieces, which would clear it, is not reached.
    out.clear();
    return;
  }
  SlicePieces(rect, sprite.border, sprite.size, out);
}

void Image::Triangles(const Rect& rect, std::vector<ImageVertex>& out) const {
  const Rect drawn = DrawRect(rect);
  if (type == ImageType::Filled) {
    FillTriangles(drawn, {.method = fillMethod, .origin = fillOrigin, .amount = fillAmount, .clockwise = fillClockwise},
                  out);
    return;
  }
  FillTriangles(drawn, {}, out);
}

}  // namespace platform
