#pragma once
// A template is a function that builds a fresh subtree: given the new root
// (already named and parented), it adds children and components and sets
// their values, as a level editor would have saved them. Instantiating it
// is a call of it under a parent; the subtree's Awake and OnEnable run once
// it is complete. Blue and brown variants of a dialog are two templates.

#include <functional>
#include <string>

#include "platform/scene/game_object.h"

namespace platform {

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  TransformKind kind = TransformKind::Inherit;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// A fresh copy of the template under `parent` (a root of the current
// engine's scene when null), keeping whatever active state the template set.
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);

// The same, returning the copy's first T (on the root or below, inactive
// objects included), or nullptr.
template <class T>
T* Instantiate(const Template& source, GameObject* parent = nullptr) {
  return Instantiate(source, parent).GetComponentInChildren<T>(true);
}

}  // namespace platform
