/*
 * The class name is resolved again on every call, so a changed screenType takes effect at the next
 * click.
 */
#include "ui/framework/ui_screen_open_close_button.h"

#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"

void UIScreenOpenCloseButton::OnShow() {
  const std::type_index type = UIManager::ResolveScreenType(screenType);
  if (!UIManagerExtension::IsScreenActive(type)) UIManagerExtension::Display(UIManager::GetScreen(type));
}

void UIScreenOpenCloseButton::OnHide() {
  UIManagerExtension::Hide(UIManager::GetScreen(UIManager::ResolveScreenType(screenType)));
}
