#pragma once
// PopupManager: popups by key, once per run (MakeSingleton). Its rows name
// templates by a template key; GetPopInstance returns the popup registered
// under an instance key, or copies the row's template under `targetRoot`
// and registers the copy under that key. A registered popup that is
// destroyed leaves the registry.
//
//   PopupManager::Instance()->GetPopInstance<PopupWithoutInteraction>("notice", "notice-1");
//
// The rows are read into the key table by Initialize, once; the first
// lookup initializes a registry that has not been. A repeated template key
// is a std::invalid_argument naming it.

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "ui/framework/abstract_popup.h"
#include "ui/framework/i_a_popup_manager.h"
#include "ui/framework/make_singleton.h"

struct PopupTemplateInfo {
  platform::Template template_;  // `template` is a C++ keyword
  std::string key;
};

struct PopupData {
  std::vector<PopupTemplateInfo> rows;
};

class PopupManager : public MakeSingleton<PopupManager>, public IAPopupManager {
 public:
  PopupData popupData;
  platform::Ref<platform::GameObject> targetRoot;  // parent of the copies; a root of the scene when none
  std::unordered_map<std::string, PopupTemplateInfo> templateByKey;
  std::unordered_map<std::string, platform::Ref<AbstractPopup>> instanceMapping;
  bool isInitialized = false;
  std::function<void(PopupData&)> onPreInitialize;
  std::function<void(PopupData&)> onPostInitialize;

  void Initialize();
  void Init();

  // The popup under `instanceKey` (null when it is not a T), else a new
  // copy of the template under `templateKey`, else null. A template without
  // a T is a std::logic_error (the copy is destroyed).
  template <class T>
  T* GetPopInstance(const std::string& templateKey, const std::string& instanceKey) {
    Initialize();
    if (AbstractPopup* live = LiveInstance(instanceKey)) return dynamic_cast<T*>(live);
    const auto row = templateByKey.find(templateKey);
    if (row == templateByKey.end()) return nullptr;
    T* popup = CreateInstance<T>(row->second);
    popup->instanceKey = instanceKey;
    popup->popupManager = this;
    instanceMapping[instanceKey] = popup;
    return popup;
  }

  template <class T>
  T* CreateInstance(const PopupTemplateInfo& row) {
    platform::GameObject& copy = platform::Instantiate(row.template_, targetRoot.get());
    T* popup = copy.GetComponentInChildren<T>(true);
    if (popup == nullptr) {
      platform::Destroy(copy);
      throw std::logic_error("popup template '" + row.key + "' holds no " + platform::KindRegistry::NameOf<T>());
    }
    return popup;
  }

  bool HasInstance(const std::string& instanceKey) const;
  bool HasTemplate(const std::string& templateKey);
  void RemoveInstance(AbstractPopup& popup) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  AbstractPopup* LiveInstance(const std::string& instanceKey) const;
};
