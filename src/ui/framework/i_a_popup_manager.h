#pragma once
// IAPopupManager: a registry that made a popup and wants to hear when it
// goes. A popup holds its registry through PopupManagerRef, which reads
// none once the registry's component has been destroyed, so a popup that
// outlives its registry never calls into freed memory.

#include <concepts>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class AbstractPopup;

class IAPopupManager {
 public:
  virtual ~IAPopupManager() = default;
  virtual void RemoveInstance(AbstractPopup& popup) = 0;

 protected:
  IAPopupManager() = default;
  IAPopupManager(const IAPopupManager&) = default;
  IAPopupManager& operator=(const IAPopupManager&) = default;
};

class PopupManagerRef {
 public:
  PopupManagerRef() = default;
  PopupManagerRef(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  template <class M>
    requires std::derived_from<M, platform::Component> && std::derived_from<M, IAPopupManager>
  PopupManagerRef(M* manager) : component_(manager), manager_(manager) {}  // NOLINT: implicit on purpose

  IAPopupManager* get() const { return component_ ? manager_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  platform::Ref<platform::Component> component_;
  IAPopupManager* manager_ = nullptr;
};
