/*
 * The dialog getters here share one path: ForTheme picks a template, Copy instantiates it under
 * the popup parent, Find looks up the wanted component in the copy, and a cleanup is attached
 * before the pointer is handed out. Message boxes are also tracked in generalPopupInstance and
 * clean up through SetAfterHidden, while the other kinds go through MakePopup. ShowMessage and
 * AskQuestion build on the message box getter and display the box at once.
 */
#include "ui/framework/popup_ui_manager.h"

#include <algorithm>

#include "core/game/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/world.h"

const platform::Template& PopupUIManager::ForTheme(const platform::Template& blue, const platform::Template& brown) {
  return GameManager::currentThemeIsBlue() ? blue : brown;
}

PopupUIManager& PopupUIManager::Live() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  PopupUIManager* factory = engine != nullptr ? engine->world().FindObjectOfType<PopupUIManager>(true) : nullptr;
  if (factory == nullptr) throw std::logic_error("PopupUIManager::Live: the scene has no popup factory");
  return *factory;
}

// Counts children rather than visible dialogs, so a copy that was made but not yet displayed
// already makes this true.
bool PopupUIManager::IsAnyPopupActive() const {
  const platform::GameObject* parent = popupParentTransform.get();
  return parent != nullptr && parent->childCount() > 0;
}

// Both checks come before Instantiate, so a throw from either leaves no stray copy under the
// parent.
platform::GameObject& PopupUIManager::Copy(const platform::Template& source, const char* getter) {
  if (!source) throw std::logic_error(std::string("PopupUIManager::") + getter + ": no template is set");
  platform::GameObject* parent = popupParentTransform.get();
  if (parent == nullptr) throw std::logic_error(std::string("PopupUIManager::") + getter + ": no popup parent is set");
  platform::GameObject& copy = platform::Instantiate(source, parent);
  copy.transform().localScale = platform::Vec3::One();
  return copy;
}

MyPopUP* PopupUIManager::getGeneralPopUpInstanceWithDestroyAfterHide() {
  constexpr const char* kGetter = "getGeneralPopUpInstanceWithDestroyAfterHide";
  const platform::Template& source = ForTheme(generalPopupTemplate1, generalPopupTemplate2);
  platform::GameObject& copy = Copy(source, kGetter);
  MyPopUP& box = Find<MyPopUP>(copy, source, kGetter);
  // A box destroyed without its after-hide callback leaves an empty Ref behind; dropping those
  // here keeps the list from growing with them.
  std::erase_if(generalPopupInstance, [](const platform::Ref<MyPopUP>& held) { return !held; });
  generalPopupInstance.emplace_back(box);
  // The callback runs later, when the factory or the box may be gone, so it holds Refs and tests
  // them before use.
  box.SetAfterHidden([factory = platform::Ref<PopupUIManager>(this), held = platform::Ref<MyPopUP>(box),
                      object = platform::Ref<platform::GameObject>(copy)] {
    if (factory) {
      std::erase_if(factory->generalPopupInstance,
                    [&](const platform::Ref<MyPopUP>& entry) { return !entry || entry == held; });
    }
    if (object) platform::Destroy(*object);
  });
  return &box;
}

AbstractPopup* PopupUIManager::GetModelUnlockPopupInstance() {
  return &MakePopup<AbstractPopup>(ForTheme(unlockModelViewTemplate1, unlockModelViewTemplate2),
                                   "GetModelUnlockPopupInstance");
}

PopupWithProgressbar* PopupUIManager::GetDownloadProgressbarPopup() {
  return &MakePopup<PopupWithProgressbar>(ForTheme(popupWithProgressbar1, popupWithProgressbar2),
                                          "GetDownloadProgressbarPopup");
}

AbstractPopup* PopupUIManager::GetTimeTravelPopup() {
  return &MakePopup<AbstractPopup>(ForTheme(timeTravelTemplate1, timeTravelTemplate2), "GetTimeTravelPopup");
}

AbstractPopup* PopupUIManager::GetTimeTraveledPopup() {
  return &MakePopup<AbstractPopup>(ForTheme(timeTraveledTemplate1, timeTraveledTemplate2), "GetTimeTraveledPopup");
}

AbstractPopup* PopupUIManager::GetCharacterSelectionPopup() {
  return &MakePopup<AbstractPopup>(ForTheme(characterSelectionPopup1, characterSelectionPopup2),
                                   "GetCharacterSelectionPopup");
}

MyPopUP* PopupUIManager::ShowMessage(const std::string& message) {
  MyPopUP* box = getGeneralPopUpInstanceWithDestroyAfterHide();
  box->Display(message, [held = platform::Ref<MyPopUP>(box)] {
    if (held) held->Hide();
  });
  return box;
}

platform::Ref<platform::GameObject> PopupUIManager::AskQuestion(const std::string& message, std::function<void()> yes,
                                                                std::function<void()> no) {
  MyPopUP* box = getGeneralPopUpInstanceWithDestroyAfterHide();
  const platform::Ref<MyPopUP> held(box);
  // The action runs before the hide and may itself destroy the box, which is why `held` is tested
  // after it. An empty action leaves a button that just closes the box.
  auto thenHide = [held](std::function<void()> action) {
    return [held, action = std::move(action)] {
      if (action) action();
      if (held) held->Hide();
    };
  };
  box->Display(message, thenHide(std::move(yes)), thenHide(std::move(no)));
  return &box->gameObject();
}

bool PopupUIManager::TakeBackKey() {
  if (AbstractPopup::IsAnyPopupActive()) {
    const std::vector<AbstractPopup*> open = AbstractPopup::GetActivePopups();
    // A popup in any other state, such as one already hiding, is passed over. If the first popup
    // ignores the key and the second accepts it, the second is hidden.
    const auto first = std::ranges::find_if(open, [](const AbstractPopup* popup) {
      const bool shown = popup->state() == PopupState::Showing || popup->state() == PopupState::Open;
      return popup->isHideUsingEscapeKey && shown;
    });
    if (first != open.end()) (*first)->Hide();
    return true;
  }
  // Reached when no AbstractPopup is active: a child left under the popup parent still claims the
  // key.
  return IsAnyPopupActive();
}
