#pragma once
// UIManagerExtension: showing and hiding one screen through its animation,
// and questions about shown screens. None of these touches UI input (a
// Switch does). Showing a screen already shown runs its show again from its
// start pose. A screen of none (a fetch that reported a race) is ignored.

#include <typeindex>

#include "ui/framework/u_screen.h"
#include "ui/framework/ui_manager.h"

class UIManagerExtension {
 public:
  UIManagerExtension() = delete;

  static void Display(UScreen* screen);
  static void Hide(UScreen* screen);
  // Hides the screen, then removes it from the manager, so the next fetch
  // makes a fresh copy (a screen of the scene stays, only hidden).
  static void HideAndDestroy(UScreen* screen);

  // The class has a registered instance and it is shown.
  template <class T>
  static bool IsScreenActive() {
    return IsScreenActive(typeid(T));
  }
  static bool IsScreenActive(std::type_index type);

  // The back key's turn for screens. False when no screen but `mainScreen`
  // is shown (the back key then asks to quit). Otherwise the shown screens
  // are walked in registry order: `mainScreen` is skipped, the walk stops at
  // `stopAt` (it and the screens after it stay), every other is hidden and
  // destroyed; true.
  static bool CloseScreensOnBackKey(std::type_index mainScreen, std::type_index stopAt);

  // The screen when its class is among the shown screens, else nullptr.
  template <class T>
  static T* GetScreenIfActive() {
    T* screen = nullptr;
    return IsScreenActive(typeid(T)) && UIManager::HasInstance<T>(&screen) ? screen : nullptr;
  }
};
