#pragma once
// A sprite as the UI knows it: the art's name, the renderer's handle for it
// once loaded (0 until then), its size in pixels and, for panels that
// stretch, the border that keeps its corners.

#include <string>

#include "platform/math/vector.h"
#include "platform/ui/image_geometry.h"

namespace platform {

struct Sprite {
  std::string name;
  int handle = 0;
  Vec2 size;
  SliceBorder border;

  bool empty() const { return name.empty() && handle == 0; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace platform
