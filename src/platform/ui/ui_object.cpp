#include "platform/ui/ui_object.h"

namespace platform {

GameObject& CreateUiObject(GameObject& parent, std::string name, const RectPlacement& placement) {
  GameObject& object = parent.AddChild(std::move(name), TransformKind::Rect);
  RectTransform& rt = *object.rectTransform();
  rt.anchorMin = placement.anchorMin;
  rt.anchorMax = placement.anchorMax;
  rt.pivot = placement.pivot;
  rt.anchoredPosition = placement.anchoredPosition;
  rt.sizeDelta = placement.sizeDelta;
  return object;
}

}  // namespace platform
