#pragma once
// LayoutElement: what an object tells the layout groups and fitters about
// itself — a preferred width or height of its own (negative: not set), or
// that it takes no part in its parent group's layout at all.

#include "platform/scene/component.h"

namespace platform {

class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

}  // namespace platform
