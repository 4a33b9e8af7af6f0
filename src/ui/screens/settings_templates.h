#pragma once
// The settings screen's look and its popups, in the blue and the brown
// theme, at the 1080 × 1920 portrait reference:
//
//     60   the title "Settings", the close button at the right
//    230   Sound, Music and Vibration switches (vibration hidden on phones
//          without haptics: the screen hides it at every opening)
//    370   Spin speed and its slider
//    510   Language (the current one), then Theme (Blue / Brown)
//    810   Share | Rate us, Privacy policy | Mail support, Help
//   1270   Export save | Import save
//   1470   Reset progress
//
// "SettingView" carries SettingView; its language list (LanguagePopup) and
// the two popups (support message "SupportMail", save code "SaveCode") are
// its own templates. Texts are fixed English but for the localized ones the
// screen and popups set.

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/screen_template_info.h"
#include "ui/framework/ui_look.h"

class UIManager;

namespace ui {

platform::Template SettingViewTemplate(const Theme& theme);
platform::Template SupportMailPopupTemplate(const Theme& theme);
platform::Template SaveCodePopupTemplate(const Theme& theme);

// Registers the kind "SettingView" and adds its template row, the copy made
// under `screens`.
void UseSettingScreen(UIManager& screenManager, const Theme& theme, platform::GameObject& screens);

}  // namespace ui
