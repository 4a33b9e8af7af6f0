#pragma once
// PopupUIManager: the one place the game makes its dialogs. For every dialog
// it holds a blue and a brown template (the first and the second of a pair,
// picked by GameManager::currentThemeIsBlue()) and copies the theme's one
// under `popupParentTransform`, at its template's place and at scale 1. The
// copy destroys itself once closed: a message box once its hide has ended,
// every other popup after its onClosed, whatever a caller assigns there.
// Nothing is shown until the caller displays it.
//
//   MyPopUP* box = factory.getGeneralPopUpInstanceWithDestroyAfterHide();
//   box->Display(text, [box = platform::Ref<MyPopUP>(box)] { box->Hide(); });
//
// A getter whose template is not set, a factory without a popup parent, or a
// template without the kind asked for is a std::logic_error naming the getter.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "ui/framework/abstract_popup.h"
#include "ui/framework/my_pop_up.h"
#include "ui/framework/popup_with_progressbar.h"

class PopupUIManager : public platform::Component {
 public:
  // [editor fields] blue first, brown second.
  platform::Ref<platform::GameObject> popupParentTransform;
  platform::Template generalPopupTemplate1, generalPopupTemplate2;            // message box
  platform::Template unlockModelViewTemplate1, unlockModelViewTemplate2;      // model unlock
  platform::Template popupWithProgressbar1, popupWithProgressbar2;            // download progress
  platform::Template levelUpPopupTemplate1, levelUpPopupTemplate2;            // level up
  platform::Template SpeedBonusPopup1, SpeedBonusPopup2;                      // speed bonus
  platform::Template timeTravelTemplate1, timeTravelTemplate2;                // time travel offer
  platform::Template timeTraveledTemplate1, timeTraveledTemplate2;            // time travel done
  platform::Template characterSelectionPopup1, characterSelectionPopup2;      // character selection

  // [run time] the live message boxes, oldest first.
  std::vector<platform::Ref<MyPopUP>> generalPopupInstance;

  // The scene's factory, for screens that open dialogs; std::logic_error when
  // the scene has none.
  static PopupUIManager& Live();

  // The popup parent has a child: some dialog of the factory exists.
  bool IsAnyPopupActive() const;

  MyPopUP* getGeneralPopUpInstanceWithDestroyAfterHide();
  AbstractPopup* GetModelUnlockPopupInstance();
  PopupWithProgressbar* GetDownloadProgressbarPopup();
  AbstractPopup* GetTimeTravelPopup();
  AbstractPopup* GetTimeTraveledPopup();
  AbstractPopup* GetCharacterSelectionPopup();
  template <class T>
  T* GetPopup(const platform::Template& source) {
    return &MakePopup<T>(source, "GetPopup");
  }

  // The theme's template of a pair.
  static const platform::Template& ForTheme(const platform::Template& blue, const platform::Template& brown);

  // A message box with OK that hides it; the box.
  MyPopUP* ShowMessage(const std::string& message);
  // A message box with Yes and No; either runs its action, then hides the
  // box. Returns the box's object, which reads empty once it is gone.
  platform::Ref<platform::GameObject> AskQuestion(const std::string& message, std::function<void()> yes,
                                                  std::function<void()> no);
  // The back key's turn for popups: with a popup open, the first open one
  // that closes on the back key is hidden (none may); with a message box
  // open, nothing happens. True in both cases, false when no dialog is open.
  bool TakeBackKey();

 private:
  platform::GameObject& Copy(const platform::Template& source, const char* getter);
  template <class T>
  T& Find(platform::GameObject& copy, const platform::Template& source, const char* getter) {
    T* found = copy.GetComponentInChildren<T>(true);
    if (found != nullptr) return *found;
    platform::DestroyImmediate(copy);
    throw std::logic_error(std::string("PopupUIManager::") + getter + ": template '" + source.name + "' holds no " +
                           platform::KindRegistry::NameOf<T>());
  }
  template <class T>
  T& MakePopup(const platform::Template& source, const char* getter) {
    platform::GameObject& copy = Copy(source, getter);
    T& popup = Find<T>(copy, source, getter);
    popup.DestroyOnClosed(copy);
    return popup;
  }
};
