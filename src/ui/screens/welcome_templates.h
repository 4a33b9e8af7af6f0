#pragma once
// The welcome-back screen's look, in the blue and the brown theme, at the
// 1080 × 1920 portrait reference: over a dimmed game, one panel with
//    "WELCOME BACK!" and "You were away for"
//    three tiles: Hours ("26 h"), Minutes, Seconds
//    "Your body made": Cells ("+600") and Dna ("+3.6K"), Wasted under them
//    Advert: "AD" badge, "CLAIM MORE", "+50%"
//    Diamonds: "CLAIM MORE", "+100%", the diamond and its price
//    Claim: the plain amount, shown two seconds after the panel is up
// "WelcomeView" holds the screen; its "View" pops in and out.

#include "core/game/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/screen_template_info.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"

namespace ui {

// The diamond claim's face, in both themes.
inline constexpr platform::Color kDiamondClaimColour{0.52f, 0.36f, 0.86f, 1};
// The wasted DNA's text.
inline constexpr platform::Color kWastedColour{1, 0.45f, 0.4f, 1};

platform::Template WelcomeViewTemplate(const Theme& theme);
ScreenTemplateInfo WelcomeViewRow(const Theme& theme, platform::GameObject& parent);

// The welcome-back screen in the game: its kind "WelcomeView", its row under
// the screen manager's screens (theme by the flag of the launch), and the
// game manager's two seams: the start-up's screen and the check on each
// return to the foreground.
void UseWelcomeBackScreen(GameManager& game, UIManager& screens);

}  // namespace ui
