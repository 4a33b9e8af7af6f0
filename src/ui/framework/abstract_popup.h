#pragma once
// AbstractPopup: the base of every dialog but the message box. A popup is a
// copy of a template, built, displayed, hidden, and then (normally)
// destroyed:
//
//   PopupWithProgressbar* popup = factory.GetDownloadProgressbarPopup();
//   popup->onClosed += [] { ... };
//   DataBundle progress;
//   progress.Set("fillAmount", 0.0f);
//   popup->UpdateView(progress);
//   popup->Build();
//   popup->Display();
//   ...
//   popup->Hide();   // its end raises onClosed
//
// [Lifecycle]  created → showing → open → closing → closed. Display acts only
//              on a created or closed popup, Hide only on a showing or open
//              one, so neither runs twice over.
// [Input]      While it shows or closes, the popup holds UI input under its
//              own object; destroying it mid-animation ends the hold.
// [Registry]   Every live popup (from the moment its object wakes to its
//              destruction) is listed by its class, so the game can ask
//              whether any popup is open (IsAnyPopupActive and its
//              neighbours). The lists are state of the run.
// [Animation]  Build finds the animation component on `root` or adds a
//              PopupScaleAnimation there.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_ref.h"
#include "ui/framework/collection_of_popup_instance.h"
#include "ui/framework/data_bundle.h"
#include "ui/framework/i_a_popup_manager.h"
#include "ui/framework/i_base_animation_listner.h"
#include "ui/framework/popup_callback.h"

class IPopupBaseAnimation;

enum class PopupState { Created, Showing, Open, Closing, Closed };

class AbstractPopup : public platform::Component, public IBaseAnimationListner {
 public:
  // [editor fields] ----------------------------------------------------------
  bool isHideUsingEscapeKey = false;  // the back key may close it
  platform::Ref<platform::GameObject> root;  // shown and hidden
  platform::RectRef targetTransform;         // the panel that scales
  platform::Ref<platform::Image> tint;       // dims what lies behind the panel
  float animationTime = 0.3f;                // seconds of the in and of the out animation

  // [run time] ---------------------------------------------------------------
  std::string instanceKey;       // set by the keyed registry only
  PopupManagerRef popupManager;  // the registry that made it, or none
  PopupCallback onDisplay;
  PopupCallback onDisplayed;
  PopupCallback onClose;
  PopupCallback onClosed;

  bool IsActive() const { return isActive_; }
  bool IsScreenTransitionRunning() const { return state_ == PopupState::Showing || state_ == PopupState::Closing; }
  PopupState state() const { return state_; }

  // The animation's notifications.
  void InternalOnDisplayAnimationStart() override;
  void InternalOnDisplayAnimationEnd() override;
  void InternalOnHideAnimationStart() override;
  void InternalOnHideAnimationEnd() override;

  // Both std::logic_error before Build.
  virtual void Hide();
  virtual void Display();
  // std::logic_error when `root` is not set.
  virtual void Build();
  // Values by name ("fillAmount" → 0.5f), as a screen is handed them.
  virtual void SetData(const DataBundle& table);
  virtual void UpdateView(const DataBundle& table);
  virtual void UpdateView();
  // Not active any more, and the four callbacks dropped.
  virtual void Clear();
  // The four callbacks dropped, then the popup's object destroyed.
  virtual void Release();

  void SetAnimationTime(float seconds) { animationTime = seconds; }
  float GetAnimationTime() const { return animationTime; }
  platform::RectTransform* GetTargetTransform() const { return targetTransform.get(); }
  platform::GameObject* GetRootTransform() const { return root.get(); }
  platform::Image* GetTint() const { return tint.get(); }
  IPopupBaseAnimation* animation() const { return animation_.get(); }

  // The factory's last step: `copy` is destroyed once the popup has closed,
  // after onClosed, whatever the callbacks have become meanwhile.
  void DestroyOnClosed(platform::GameObject& copy) { destroyOnClosed_ = &copy; }

  // [the live popups] --------------------------------------------------------
  static bool IsAnyPopupActive();
  static bool IsPopupActive(std::type_index type);
  // Of that class exactly, in the order they were made.
  template <class T>
  static std::vector<T*> GetActivePopup() {
    std::vector<T*> typed;
    for (AbstractPopup* popup : GetActivePopups(std::type_index(typeid(T)))) typed.push_back(static_cast<T*>(popup));
    return typed;
  }
  static std::vector<AbstractPopup*> GetActivePopups(std::type_index type);
  // Class by class in the order the classes were first seen, each class's in
  // the order they were made.
  static std::vector<AbstractPopup*> GetActivePopups();
  // Some live popup's class is none of `types`.
  static bool IsPopupActiveExcept(const std::vector<std::type_index>& types);
  static CollectionOfPopupInstance& AddCollection(std::type_index type);

 protected:
  AbstractPopup() = default;

  // Hooks for the kinds of popup; empty here.
  virtual void OnDisplayAnimationStart() {}
  virtual void OnDisplayAnimationEnd() {}
  virtual void OnHideAnimationStart() {}
  virtual void OnHideAnimationEnd() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  IPopupBaseAnimation& BuiltAnimation(const char* operation) const;
  void DropCallbacks();

  bool isActive_ = false;
  PopupState state_ = PopupState::Created;
  platform::Ref<IPopupBaseAnimation> animation_;
  platform::Ref<platform::GameObject> destroyOnClosed_;
};
