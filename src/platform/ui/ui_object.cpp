#include "platform/ui/ui_object.h"

namespace platform {

GameObject& CreateUiObject(GameObject& parent, std::string name, const RectSpec& spec) {
  GameObject& object = parent.AddChild(std::move(name), TransformKind::Rect);
  RectTransform& rt = *object.rectTransform();
  rt.anchorMin = spec.anchorMin;
  rt.anchorMax = spec.anchorMax;
  rt.pivot = spec.pivot;
  rt.anchoredPosition = spec.anchoredPosition;
  rt.sizeDelta = spec.sizeDelta;
  return object;
}

}  // namespace platform
