#pragma once
// The look of the store and of the time-travel popups, in the blue and the
// brown theme, at the 1080 × 1920 portrait reference (canvas units from the
// upper left):
//   StoreViewTemplate      "StoreView": the title and the close button (40),
//                          the diamonds held (170), the two advert cards
//                          "FreeDiamonds" and "FreeTimeJump" (290), the six
//                          pack cards "Pack1" … "Pack6" in two columns (780)
//   TimeTravelTemplate     "TimeTravel": Root with Tint and a Panel holding
//                          Title, Close, Paid/Offer1 … Offer4 (two by two)
//                          and Free/Offer (the tutorial's free jump)
//   TimeTraveledTemplate   "TimeTraveled": Root with Tint and a Panel holding
//                          Title, Message, Spin/Icon, Cells, Dna, Buttons/Ok
// Texts of the templates are fixed English, as the built-in popups' are.

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/screen_template_info.h"
#include "ui/framework/ui_look.h"

class PopupUIManager;
class UIManager;

namespace ui {

platform::Template StoreViewTemplate(const Theme& theme);
platform::Template TimeTravelTemplate(const Theme& theme);
platform::Template TimeTraveledTemplate(const Theme& theme);

// Registers the "StoreView" kind and adds its row, its copy made under
// `parent`, to the screen manager.
void UseStoreScreens(UIManager& screens, const Theme& theme, platform::GameObject& parent);
// The time-travel and time-traveled pairs into the factory.
void UseTimeTravelPopupTemplates(PopupUIManager& factory);

}  // namespace ui
