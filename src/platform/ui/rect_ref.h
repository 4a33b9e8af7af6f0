#pragma once
// RectRef: a weak reference to a UI rectangle, for widget fields that point
// at another object's RectTransform (a scroll view's content, a slider's
// fill). It holds the rectangle's game object and reads empty once that
// object is destroyed.

#include <stdexcept>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace platform {

class RectRef {
 public:
  RectRef() = default;
  RectRef(std::nullptr_t) {}                                              // NOLINT: reads like a null pointer
  RectRef(RectTransform* rect) : object_(rect ? &rect->gameObject() : nullptr) {}  // NOLINT: implicit on purpose
  RectRef(RectTransform& rect) : object_(&rect.gameObject()) {}          // NOLINT: implicit on purpose

  RectTransform* get() const {
    GameObject* object = object_.get();
    return object != nullptr ? object->rectTransform() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  RectTransform* operator->() const {
    RectTransform* rect = get();
    if (rect == nullptr) throw std::runtime_error("the referenced rectangle has been destroyed");
    return rect;
  }

 private:
  Ref<GameObject> object_;
};

}  // namespace platform
