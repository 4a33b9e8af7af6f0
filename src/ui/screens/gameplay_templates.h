#pragma once
// The gameplay screen's look, in the blue and the brown theme, at the
// 1080 × 1920 portrait reference (canvas units from the upper left):
//
//     30   the wallet: cells held, cells per second, diamonds (live counters)
//    220   the DNA button and the DNA bar ("50/200")
//    340   the level bar's place ("LevelBar")
//    480   side buttons: time travel, free cells, 2x on the left; store,
//          model selection, settings on the right; the bonus bubble's
//          place ("BonusBubble") under them
//    470   the body in the middle (the model's picture while there is no body)
//   1150   the tap multiplier, right
//   1270   the element list: at most four rows of 145
//
// Element lists by name, as the catalogue's `elementsViewTemplate` names
// them: "ElementList" (CommonScrollView, the list every model uses today),
// "ControlCenterList", "OrgansList", "ProtectionList" and "SupportList"
// (its rows in both themes).

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "ui/framework/screen_template_info.h"
#include "ui/framework/ui_look.h"

namespace ui {

inline constexpr float kElementRowHeight = 145;
inline constexpr float kElementRowSpacing = 12;

// Colours beyond the theme's, shared by both themes.
inline constexpr platform::Color kDnaColour{0.36f, 0.86f, 0.55f, 1};       // the DNA bar's fill
inline constexpr platform::Color kCompletedColour{0.98f, 0.78f, 0.25f, 1}; // a completed element's bar
inline constexpr platform::Color kDisabledColour{0.42f, 0.45f, 0.5f, 1};  // an add button out of reach
inline constexpr platform::Color kDiamondColour{0.55f, 0.9f, 1, 1};

// An icon of the built-in art in a colour, keeping its aspect; presses go
// through it to what is below.
platform::Image& Icon(platform::GameObject& parent, std::string name, std::string_view sprite,
                      const platform::RectPlacement& placement, platform::Color colour = platform::Color::White());

// One row of an element list ("ElementRow").
platform::Template ElementRowTemplate(const Theme& theme);
// The five lists, named as above.
std::vector<platform::Template> ElementListTemplates(const Theme& theme);
// "GamePlayView": the screen, hidden until shown.
platform::Template GamePlayViewTemplate(const Theme& theme);

// The game's screen kinds by name, for template rows and buttons.
void RegisterGameScreenKinds();
// The gameplay screen's template row, its copy made under `parent`.
ScreenTemplateInfo GamePlayViewRow(const Theme& theme, platform::GameObject& parent);

}  // namespace ui
