#include "platform/ui/image.h"

#include "platform/scene/transform.h"

namespace platform {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || sprite.size.x <= 0 || sprite.size.y <= 0) return;
  const Vec2 span = rt->anchorMax - rt->anchorMin;
  // Only the unstretched axes can take a size of their own.
  if (span.x == 0) rt->sizeDelta.x = sprite.size.x;
  if (span.y == 0) rt->sizeDelta.y = sprite.size.y;
}

Rect Image::DrawRect(const Rect& rect) const {
  if (preserveAspect && type != ImageType::Sliced) return FitAspect(rect, sprite.size);
  return rect;
}

std::vector<SlicePiece> Image::Slices(const Rect& rect) const {
  if (type != ImageType::Sliced || sprite.border.IsEmpty()) return {};
  return SlicePieces(rect, sprite.border, sprite.size);
}

std::vector<ImageVertex> Image::Triangles(const Rect& rect) const {
  const Rect drawn = DrawRect(rect);
  if (type == ImageType::Filled) {
    return FillTriangles(drawn, {.method = fillMethod, .origin = fillOrigin, .amount = fillAmount,
                                 .clockwise = fillClockwise});
  }
  return FillTriangles(drawn, {});
}

}  // namespace platform
