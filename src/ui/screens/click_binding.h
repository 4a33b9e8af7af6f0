#pragma once
// A button's click bound to one owner's action: binding again replaces the
// owner's earlier action, so a popup or screen shown again never acts twice.

#include <functional>
#include <utility>

#include "platform/scene/ref.h"
#include "platform/ui/button.h"

namespace ui {

inline void BindClick(const platform::Ref<platform::Button>& button, const void* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

inline void UnbindClick(const platform::Ref<platform::Button>& button, const void* owner) {
  if (button) button->onClick.Remove(owner);
}

}  // namespace ui
