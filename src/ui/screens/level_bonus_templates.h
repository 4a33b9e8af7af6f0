#pragma once
// The look of the level bar, the bonus bubble and their popups, in the blue
// and the brown theme.
//   LevelBarTemplate         "LevelBar" (560 × 110): Frame, Level, Track/Fill,
//                            Claim/Label (shown only once the bar is full)
//   BonusBubbleTemplate      "BonusBubble" (220 × 280): Bubble (hidden until
//                            it appears) with Body/Ring, Face, Icon and Label
//   LevelUpPopupTemplate     "LevelUpPopup": Root with Tint and a Panel
//                            holding Title, Picture, Icon, Coins, Advert, Claim
//   SpeedBonusPopupTemplate  "SpeedBonusPopup": Root with Tint and a Panel
//                            holding Title, Picture, Bonus, Advert, Decline
// The bar's and the bubble's roots carry LevelUpComponents and
// CircleBonusComponents; the gameplay screen places them. The popups are
// drawn above everything over a dimmed screen, hidden until displayed.
// Texts of the templates are fixed English, as the built-in popups' are.

#include "platform/scene/template.h"
#include "platform/ui/color.h"
#include "ui/framework/ui_look.h"

class PopupUIManager;

namespace ui {

// A full level bar, the star of the level-up popup.
inline constexpr platform::Color kLevelUpGold{0.98f, 0.74f, 0.18f, 1};

platform::Template LevelBarTemplate(const Theme& theme);
platform::Template BonusBubbleTemplate(const Theme& theme);
platform::Template LevelUpPopupTemplate(const Theme& theme);
platform::Template SpeedBonusPopupTemplate(const Theme& theme);

// The level-up and the speed bonus pairs into the factory.
void UseGameplayPopupTemplates(PopupUIManager& factory);

}  // namespace ui
