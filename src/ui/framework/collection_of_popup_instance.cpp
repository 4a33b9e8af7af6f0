/*
 * Holds one class's popups by weak reference, in the order they were added. A destroyed popup's
 * entry lingers until the next Add or Remove sweeps it out, so the count and the listing skip dead
 * entries.
 */
#include "ui/framework/collection_of_popup_instance.h"

#include <algorithm>

#include "ui/framework/abstract_popup.h"

void CollectionOfPopupInstance::Add(AbstractPopup& popup) {
  std::erase_if(list, [](const platform::Ref<AbstractPopup>& held) { return !held; });
  if (std::ranges::find(list, platform::Ref<AbstractPopup>(popup)) == list.end()) list.emplace_back(popup);
}

void CollectionOfPopupInstance::Remove(const AbstractPopup& popup) {
  // Matches by address, and drops dead entries on the way.
  std::erase_if(list, [&](const platform::Ref<AbstractPopup>& held) { return !held || held.get() == &popup; });
}

std::size_t CollectionOfPopupInstance::Total() const {
  return static_cast<std::size_t>(std::ranges::count_if(list, [](const auto& held) { return static_cast<bool>(held); }));
}

std::vector<AbstractPopup*> CollectionOfPopupInstance::Live() const {
  std::vector<AbstractPopup*> live;
  for (const platform::Ref<AbstractPopup>& held : list)
    if (AbstractPopup* popup = held.get()) live.push_back(popup);
  return live;
}
