/*
 * Keeps one table from template keys to rows and one from instance keys to popups held by Ref.
 * Template lookups go through Initialize, which fills the first table on demand. A registered
 * popup that has been destroyed reads as absent, so its key can take a new copy.
 */
#include "ui/framework/popup_manager.h"

void PopupManager::Awake() { SetInstance(this); }

void PopupManager::OnDestroy() { isInitialized = false; }

void PopupManager::Initialize() {
  if (isInitialized) return;
  if (onPreInitialize) onPreInitialize(popupData);
  Init();
  if (onPostInitialize) onPostInitialize(popupData);
  // Set last, so an exception from a hook or a repeated key leaves it false and the next call
  // starts over with cleared tables.
  isInitialized = true;
}

void PopupManager::Init() {
  instanceMapping.clear();
  templateByKey.clear();
  for (const PopupTemplateInfo& row : popupData.rows) {
    if (!templateByKey.emplace(row.key, row).second)
      throw std::invalid_argument("popup template key '" + row.key + "' is listed twice");
  }
}

AbstractPopup* PopupManager::LiveInstance(const std::string& instanceKey) const {
  const auto found = instanceMapping.find(instanceKey);
  return found != instanceMapping.end() ? found->second.get() : nullptr;
}

bool PopupManager::HasInstance(const std::string& instanceKey) const { return LiveInstance(instanceKey) != nullptr; }

bool PopupManager::HasTemplate(const std::string& templateKey) {
  Initialize();
  return templateByKey.contains(templateKey);
}

void PopupManager::RemoveInstance(AbstractPopup& popup) {
  const auto found = instanceMapping.find(popup.instanceKey);
  if (found == instanceMapping.end()) return;
  const platform::Ref<AbstractPopup> registered = found->second;
  // Erased before the destroy, so a nested call for the same key finds no entry and returns.
  instanceMapping.erase(found);
  if (AbstractPopup* live = registered.get(); live != nullptr && !live->gameObject().isDestroying())
    platform::Destroy(live->gameObject());
}
