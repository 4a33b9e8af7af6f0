#pragma once
// SortingOverride: draws its subtree in its own sorting slot instead of in
// tree order — above the rest of the canvas when its layer or order is
// higher. Draw order is by layer (the order of SortingLayers), then order,
// then tree order; hit testing follows the same order, so what is drawn on
// top is what is pressed. Alpha, interactability and clipping still come
// from the ancestors.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class SortingOverride : public Component {
 public:
  std::string layerName = "Default";
  int order = 0;
};

// The sorting layers, lowest first. "Default" is always there; a name that
// is not listed sorts as "Default".
class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  static int IndexOf(std::string_view name);
};

}  // namespace platform
