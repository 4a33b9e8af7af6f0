#pragma once
// The built-in dialog templates, in the blue and the brown look, drawn above
// everything else (a sorting override) over a dimmed screen that takes the
// presses meant for what lies below:
//   MessageBoxTemplate        "MessageBox": Tint, Panel with Message, Ok, Yes, No
//   ProgressbarPopupTemplate  "DownloadProgress": Root with Tint, Panel with
//                             Icon, Track/Fill and Text
// Both start hidden; displaying them shows them. Button labels are fixed
// English ("OK", "Yes", "No").

#include "platform/scene/template.h"
#include "ui/framework/ui_look.h"

class PopupUIManager;

namespace ui {

inline constexpr int kPopupSortingOrder = 100;
inline constexpr platform::Color kPopupTint{0, 0, 0, 0.6f};

// Makes `root` a full-screen layer above everything and puts the dimmed
// screen under `tintParent` (the root, or the part the popup shows and hides).
platform::Image& PopupBackdrop(platform::GameObject& root, platform::GameObject& tintParent);

platform::Template MessageBoxTemplate(const Theme& theme);
platform::Template ProgressbarPopupTemplate(const Theme& theme);

// Both pairs into the factory: the message box's and the download progress's.
void UseBuiltInPopupTemplates(PopupUIManager& factory);
// A popup parent "Popups" over the whole canvas, holding a factory with the
// built-in templates.
PopupUIManager& AddPopupFactory(platform::GameObject& canvas);

}  // namespace ui
