#pragma once
// The tutorial on the game's canvas, in the blue or the brown theme:
//   "Tutorial"          just below the dialogs, above the screens: the
//                       caption's place ("Captions") and the hand
//   "Tutorial/Hand"     130 × 130, drawn above the dialogs too (it points
//                       into the time-travel popup): "Right" (the hand on a
//                       target's right, pointing left) and "Left" (mirrored)
//   the caption         "Caption" (660 × 250 from 880, between the side
//                       columns above the tap multiplier): an accent
//                       frame round the theme's background, its "Text"
// Nothing of it takes a press: the controls under it stay the player's.

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/ui_look.h"

class PopupUIManager;
class TutorialManager;

namespace ui {

inline constexpr float kTutorialHandSize = 130;

platform::Template TutorialCaptionTemplate(const Theme& theme);

// The tutorial's layer under `canvas`, just below the factory's dialogs, with
// its manager (which reaches the dialogs through `popups`).
TutorialManager& AddTutorial(platform::GameObject& canvas, PopupUIManager& popups, const Theme& theme);

}  // namespace ui
