#pragma once
// CanvasGroup: settings for a whole subtree. Its alpha multiplies down the
// tree (a group at 0.5 inside one at 0.5 draws at 0.25); a group that is not
// interactable makes every button, slider and field below refuse presses;
// one that does not block raycasts lets presses fall through its graphics to
// whatever lies below.

#include "platform/scene/component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform
