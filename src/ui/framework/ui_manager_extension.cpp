/*
 * Every show or hide takes two steps in a fixed order, first preparing the screen's animation and
 * then running it, with no data bundle passed.
 */
#include "ui/framework/ui_manager_extension.h"

#include "platform/scene/ref.h"

void UIManagerExtension::Display(UScreen* screen) {
  if (screen == nullptr) return;
  screen->PrepareForInAnimation(nullptr);
  screen->RunScreenInAnimation(nullptr, {});
}

void UIManagerExtension::Hide(UScreen* screen) {
  if (screen == nullptr) return;
  screen->PrepareForOutAnimation(nullptr);
  screen->RunScreenOutAnimation(nullptr, {});
}

void UIManagerExtension::HideAndDestroy(UScreen* screen) {
  if (screen == nullptr) return;
  screen->PrepareForOutAnimation(nullptr);
  // The callback holds a Ref, so a screen destroyed before its animation ends is skipped instead
  // of being reached through a dead pointer.
  screen->RunScreenOutAnimation(nullptr, [hidden = platform::Ref<UScreen>(screen)] {
    if (hidden) UIManager::RemoveInstance(*hidden);
  });
}

bool UIManagerExtension::IsScreenActive(std::type_index type) {
  UScreen* screen = nullptr;
  return UIManager::HasInstance(type, &screen) && screen->IsScreenActive();
}

bool UIManagerExtension::CloseScreensOnBackKey(std::type_index mainScreen, std::type_index stopAt) {
  if (!UIManager::IsScreenActiveExcept({mainScreen})) return false;
  // The list is returned by value, so removing screens during the walk cannot disturb the loop.
  for (const std::type_index shown : UIManager::GetScreenActiveScreens()) {
    if (shown == mainScreen) continue;
    if (shown == stopAt) break;
    UScreen* screen = nullptr;
    if (UIManager::HasInstance(shown, &screen)) HideAndDestroy(screen);
  }
  return true;
}
