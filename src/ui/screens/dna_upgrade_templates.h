#pragma once
// The DNA upgrade screen's look, in the blue and the brown theme, at the
// 1080 × 1920 reference (canvas units from the upper left): a dimmed
// gameplay screen with its DNA bar left bright above, and a panel from 350
// to 1740 holding the heading "DNA UPGRADES", the close button (upper
// right) and four rows of 290 — cap, regeneration, power, offline. A row is
//
//   icon      title  "Max amount: 300"                  [ UPGRADE  ]
//   Lv 3/100  what the track does                       [ (c) 1.5K ]
//             Next: 320
//             [=====-----------------]
//
// with the button as the cell panel (the theme's accent, grey when the
// cells fall short), the advert panel (gold, "WATCH AD") or the maxed
// panel ("MAX" with a star).

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/ui_look.h"

class UIManager;
struct TutorialTargets;

namespace ui {

inline constexpr float kDnaRowHeight = 290;

// "DNAUpgradeView": the screen, hidden until shown.
platform::Template DNAUpgradeViewTemplate(const Theme& theme);

// Registers the kind "DNAUpgradeView", adds its template row to the screen
// manager, its copies made under `parent`, and gives the tutorial the open
// screen's upgrade buttons, "allowed" flags and close lock.
void UseDnaUpgradeScreen(UIManager& screens, const Theme& theme, platform::GameObject& parent,
                         TutorialTargets& tutorial);

}  // namespace ui
