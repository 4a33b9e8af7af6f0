/*
 * Builds the welcome-back screen in code and connects it to the game. BuildScreen lays out the
 * panel and stores each text and button in WelcomeView's fields, leaving the changing texts empty
 * for that class to fill. UseWelcomeBackScreen registers the kind, adds the template to the UI
 * manager's mapping and sets the two hooks through which the game checks for and shows the offer.
 */
#include "ui/screens/welcome_templates.h"

#include <string>

#include "platform/scene/kind_registry.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/pop_up_screen_animation.h"
#include "ui/framework/popup_templates.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/level_bonus_templates.h"
#include "ui/screens/welcome_view.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr float kWidth = 920;
constexpr float kHeight = 1360;
// Centres the options in the panel: 110 + 700 = 810, which leaves 110 of the 920 on the right.
constexpr float kOptionLeft = 110;
constexpr float kOptionWidth = 700;
constexpr float kOptionHeight = 150;

// A tile of the absence: the number and its unit in one text.
platform::Text& TimeTile(GameObject& panel, std::string name, float x, const Theme& theme) {
  GameObject& tile = Place(panel, std::move(name), At(x, 200, 240, 130));
  Panel(tile, theme.background);
  return Label(tile, "Text", "", Stretch(), theme, 56, TextAnchor::MiddleCenter);
}

// A row of what the body made: the currency's icon, then "+amount".
platform::Text& Earned(GameObject& panel, std::string name, std::string_view icon, float top, Color tint,
                       const Theme& theme) {
  // The row is centred too: 160 + 600 = 760, leaving 160 on the right.
  GameObject& row = Place(panel, std::move(name), At(160, top, 600, 100));
  Icon(row, "Icon", icon, At(0, 0, 100, 100), tint);
  return Label(row, "Amount", "", At(130, 0, 470, 100), theme, 64, TextAnchor::MiddleLeft);
}

// A claim-more button: its face in `colour`, "CLAIM MORE" over the bonus.
platform::Button& Option(GameObject& panel, std::string name, float top, float textLeft, Color colour,
                         const Theme& theme, platform::Ref<platform::Text>& caption,
                         platform::Ref<platform::Text>& bonus) {
  // The caption and bonus texts go back through the reference parameters, so the caller can bind
  // them straight to the screen's fields.
  GameObject& object = Place(panel, std::move(name), At(kOptionLeft, top, kOptionWidth, kOptionHeight));
  Paint(object, colour, "ui/button").type = platform::ImageType::Sliced;
  caption = &Label(object, "Caption", "", At(textLeft, 18, 420, 60), theme, 44, TextAnchor::MiddleLeft);
  bonus = &Label(object, "Bonus", "", At(textLeft, 76, 420, 58), theme, 52, TextAnchor::MiddleLeft);
  return object.AddComponent<platform::Button>();
}

void BuildScreen(GameObject& root, const Theme& theme) {
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  auto& screen = root.AddComponent<WelcomeView>();
  GameObject& view = Place(root, "View", Stretch());
  auto& animation = view.AddComponent<PopUpScreenAnimation>();
  screen.contextObject = &view;
  // A screen among the screens, under the effects and the dialogs; the tint
  // takes the presses meant for the game below.
  animation.tintImage = &Paint(Place(view, "Tint", Stretch()), kPopupTint);
  animation.maxAlpha = kPopupTint.a;  // as dark as a dialog's

  GameObject& panel = Place(view, "Panel", {.sizeDelta = {kWidth, kHeight}});
  Panel(panel, theme.panel);
  animation.target = &panel;
  Label(panel, "Title", "WELCOME BACK!", At(0, 40, kWidth, 90), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  Label(panel, "Away", "You were away for", At(0, 140, kWidth, 50), theme, kBodySize, TextAnchor::MiddleCenter)
      .color = theme.text.WithAlpha(0.75f);
  // Listed as hours, minutes, seconds, in the order they stand. Tiles 240 wide at 70, 340 and 610
  // leave gaps of 30 and end at 850, 70 short of the panel's edge.
  screen.offlineTimeTextView = {&TimeTile(panel, "Hours", 70, theme), &TimeTile(panel, "Minutes", 340, theme),
                                &TimeTile(panel, "Seconds", 610, theme)};

  Label(panel, "Made", "Your body made", At(0, 360, kWidth, 50), theme, kBodySize, TextAnchor::MiddleCenter).color =
      theme.text.WithAlpha(0.75f);
  screen.offlineCellGeneration = &Earned(panel, "Cells", "ui/icon_cell", 420, Color::White(), theme);
  screen.offlineDNAGeneration = &Earned(panel, "Dna", "ui/icon_dna", 530, kDnaColour, theme);
  // Sits directly under the DNA row, which ends at 530 + 100 = 630, and lines up with its amount:
  // 160 + 130 = 290.
  screen.dnaWasted = &Label(panel, "Wasted", "", At(290, 632, 470, 96), theme, 34, TextAnchor::UpperLeft);
  screen.dnaWasted->color = kWastedColour;

  // Text starts at 140 to clear the badge, which spans 30 to 110.
  screen.watchAdAndGetMoreCellsView = &Option(panel, "Advert", 750, 140, theme.accent, theme,
                                              screen.adButtonTextView1, screen.adButtonTextView2);
  GameObject& badge = Place(screen.watchAdAndGetMoreCellsView->gameObject(), "Badge", At(30, 35, 80, 80));
  // The badge lies over the button, so its circle must not catch presses meant for the button.
  Paint(badge, kLevelUpGold, "ui/circle").raycastTarget = false;
  Label(badge, "Label", "AD", Stretch(), theme, 32, TextAnchor::MiddleCenter).color = theme.background;

  // With the icon on the right, the text can start at 40: it ends at 460, the icon spans 470 to
  // 540, and the price runs from 550 to 680 within the button's 700.
  platform::Button& diamonds = Option(panel, "Diamonds", 930, 40, kDiamondClaimColour, theme,
                                      screen.diamondButtonTextView1, screen.diamondButtonTextView2);
  screen.spendDiamondAdAndGetMoreCellsView = &diamonds;
  Icon(diamonds.gameObject(), "DiamondIcon", "ui/icon_diamond", At(470, 40, 70, 70), kDiamondColour);
  screen.diamondCountTextView =
      &Label(diamonds.gameObject(), "Price", "", At(550, 30, 130, 90), theme, 56, TextAnchor::MiddleLeft);

  platform::Button& claim = MakeButton(panel, "Claim", "CLAIM", At(310, 1150, 300, 110), theme);
  // Relies on MakeButton having put an Image on the button's own object; the result is used
  // without a null check.
  claim.gameObject().GetComponent<platform::Image>()->color = theme.track;
  // Starts hidden, so the way to close without a bonus appears only once something activates this
  // button.
  claim.gameObject().SetActive(false);
  screen.closePopupButtonView = &claim;
  // Switches off the view and not the root, so the WelcomeView component on the root is not
  // disabled along with its content.
  view.SetActive(false);
}

}  // namespace

// The theme is captured by value, because the build function can run long after the caller's
// reference is gone.
platform::Template WelcomeViewTemplate(const Theme& theme) {
  return {.name = "WelcomeView",
          .build = [theme](GameObject& root) { BuildScreen(root, theme); },
          .kind = platform::TransformKind::Rect};
}

ScreenTemplateInfo WelcomeViewRow(const Theme& theme, GameObject& parent) {
  // Keeps the parent's address, so the parent must outlive the row.
  return {.screenType = "WelcomeView", .template_ = WelcomeViewTemplate(theme), .uiParent = &parent};
}

void UseWelcomeBackScreen(GameManager& game, UIManager& screens) {
  // The name has to equal the row's screenType, as it is what ties the mapping entry to this
  // class.
  platform::KindRegistry::Register<WelcomeView>("WelcomeView");
  // Without a parent for screens no row is added, yet the hooks below are still set.
  if (screens.uiScriptsParent) {
    // The theme is chosen once, at this call; a later switch does not alter the row.
    screens.templateMapping.push_back(
        WelcomeViewRow(Theme::For(GameManager::currentThemeIsBlue()), *screens.uiScriptsParent));
  }
  // The hooks are stored inside the game itself, so they hold a Ref, and showWelcomeBack tests it
  // before use.
  const platform::Ref<GameManager> live = &game;
  game.screens.showWelcomeBack = [live](double /*absenceSeconds: the offer takes the same one*/) {
    if (live) ShowWelcomeBack(*live);
  };
  game.screens.welcomeBackCheck = [live] { return WelcomeBackCheck(live); };
}

}  // namespace ui
