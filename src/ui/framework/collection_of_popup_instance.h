#pragma once
// CollectionOfPopupInstance: the live popups of one class, in the order they
// were made. It holds weak references, so a popup destroyed without being
// removed reads as gone.

#include <cstddef>
#include <typeindex>
#include <vector>

#include "platform/scene/ref.h"

class AbstractPopup;

class CollectionOfPopupInstance {
 public:
  explicit CollectionOfPopupInstance(std::type_index type) : type(type) {}

  std::type_index type;
  std::vector<platform::Ref<AbstractPopup>> list;

  // Adding a popup already held does nothing.
  void Add(AbstractPopup& popup);
  void Remove(const AbstractPopup& popup);
  // The live ones.
  std::size_t Total() const;
  std::vector<AbstractPopup*> Live() const;
};
