#pragma once
// The look of the model selection and the model unlock popups, in the blue
// and the brown theme, drawn above everything over a dimmed screen and
// hidden until displayed:
//   CharacterSelectionPopupTemplate  "CharacterSelectionPopup": Root with
//       Tint and a Panel holding Title, Close and Items (one row a model,
//       from the Completed, Unlocked and Locked row templates: Picture,
//       Title, Track/Fill, Status)
//   UnlockModelPopupTemplate  "UnlockModelView": Root with Tint and a Panel
//       holding Title, Picture, Cells (icon, Price), Diamonds (icon, Price)
//       and Close
// Texts of the templates are fixed English, as the built-in popups' are.

#include "platform/scene/template.h"
#include "ui/framework/ui_look.h"

class PopupUIManager;

namespace ui {

platform::Template CharacterSelectionItemTemplate(const Theme& theme, int state);
platform::Template CharacterSelectionPopupTemplate(const Theme& theme);
platform::Template UnlockModelPopupTemplate(const Theme& theme);

// The model selection and the model unlock pairs into the factory.
void UseModelSelectionTemplates(PopupUIManager& factory);

}  // namespace ui
