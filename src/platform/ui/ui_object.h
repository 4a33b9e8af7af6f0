#pragma once
// Making UI objects the way scenes and templates do: a child with a
// RectTransform placed by a RectPlacement.

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_layout.h"

namespace platform {

// A UI object under `parent` placed by `placement` (centred 100 × 100 by default).
GameObject& CreateUiObject(GameObject& parent, std::string name, const RectPlacement& placement = {});
// Places a rectangle that exists already (a template's root) the same way.
void ApplyPlacement(RectTransform& rect, const RectPlacement& placement);

}  // namespace platform
