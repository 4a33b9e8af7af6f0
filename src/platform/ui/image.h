#pragma once
// Image: a sprite (or a plain colour when it has none) drawn over its
// rectangle: whole, sliced into nine pieces that keep their corners, or
// filled part way (bars, rings, countdowns).

#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  // Filled: how much is drawn, from where, in which direction.
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Simple and Filled: fit the sprite's aspect inside the rectangle.
  bool preserveAspect = false;

  // The rectangle's size becomes the sprite's own.
  void SetNativeSize();

  // Where the sprite lands in `rect` (the image's own rectangle): the
  // rectangle itself, or its centred fit when keeping the aspect.
  Rect DrawRect(const Rect& rect) const;
  // Sliced with a border: the nine pieces; otherwise none. Into `out`, replacing what it held.
  void Slices(const Rect& rect, std::vector<SlicePiece>& out) const;
  // Filled: the triangles of the filled part; otherwise the whole DrawRect
  // as two triangles. Into `out`, replacing what it held.
  void Triangles(const Rect& rect, std::vector<ImageVertex>& out) const;
};

}  // namespace platform
