/*
 * Makes a child with a rectangle and copies the five placement values into it; creation goes
 * through the same copy, so new and existing rectangles are placed alike.
 */
#include "platform/ui/ui_object.h"

namespace platform {

GameObject& CreateUiObject(GameObject& parent, std::string name, const RectPlacement& placement) {
  GameObject& object = parent.AddChild(std::move(name), TransformKind::Rect);
  ApplyPlacement(*object.rectTransform(), placement);
  return object;
}

void ApplyPlacement(RectTransform& rect, const RectPlacement& placement) {
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.anchoredPosition = placement.anchoredPosition;
  rect.sizeDelta = placement.sizeDelta;
}

}  // namespace platform
