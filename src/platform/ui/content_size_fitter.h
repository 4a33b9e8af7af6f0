#pragma once
// ContentSizeFitter: sizes its own rectangle to its preferred size in the
// axes it fits (a list's content grows with its rows, a label with its text).
// The layout pass applies it before resolving the rectangle.

#include "platform/scene/component.h"

namespace platform {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace platform
