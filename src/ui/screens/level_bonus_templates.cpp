/*
 * Describes the level bar, the bonus bubble and two popups as templates: a name plus a build
 * function that fills a root object with children and components. Calling a template function
 * builds nothing yet; the build function holds its own copy of the theme and can run later. Both
 * popups first go through LayTwoButtons, then add their own texts to the panel it made. Building
 * also stores references to the parts in the root's component, and code such as SetProgress or
 * UpdateCoinText changes the look through these. UseGameplayPopupTemplates hands the popup
 * templates to the factory.
 */
#include "ui/screens/level_bonus_templates.h"

#include "platform/ui/ui_object.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/state_change_utility.h"
#include "ui/screens/circle_bonus_components.h"
#include "ui/screens/level_up_components.h"
#include "ui/screens/level_up_popup.h"
#include "ui/screens/speed_bonus_popup.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

// The tops stack the buttons in a panel 820 high: the main one covers 520 to 650, the second 680
// to 780, which leaves 40 below. A change to one value or to a button's height must keep these
// gaps.
constexpr float kPanelWidth = 860;
constexpr float kMainButtonTop = 520;
constexpr float kSecondButtonTop = 680;

// The parts every two-button popup shares: the shown Root with its tint, the
// panel with its title and picture, and the two buttons (button 2 the large
// one, button 1 the small one below it). The popup's own texts go between.
struct TwoButtonLook {
  // Callers fill the fields by position, and nearly all have the same type, so two swapped texts
  // would still compile. Keep this order in step with the braces in both popup templates.
  const char* title;
  const char* picture;
  Color pictureColour;
  const char* secondName;
  const char* secondText;
  const char* firstName;
  const char* firstText;
};

// Popup must offer tint, root, targetTransform, m_button1 and m_button2. The component goes on the
// outer root while the visible parts sit under its child "Root", so hiding that child leaves the
// component's own object as it was. Horizontal positions centre each part in 860: (860 - 500) / 2
// = 180 for the main button, (860 - 300) / 2 = 280 for the second.
template <class Popup>
Popup& LayTwoButtons(GameObject& root, const Theme& theme, const TwoButtonLook& look) {
  GameObject& shown = Place(root, "Root", Stretch());
  auto& popup = root.AddComponent<Popup>();
  popup.tint = &PopupBackdrop(root, shown);
  GameObject& panel = Place(shown, "Panel", {.sizeDelta = {kPanelWidth, 820}});
  Panel(panel, theme.panel);
  Label(panel, "Title", look.title, At(0, 40, kPanelWidth, 80), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  Paint(Place(panel, "Picture", At(330, 140, 200, 200)), look.pictureColour, look.picture).preserveAspect = true;
  platform::Button& second =
      MakeButton(panel, look.secondName, look.secondText, At(180, kMainButtonTop, 500, 130), theme);
  platform::Button& first = MakeButton(panel, look.firstName, look.firstText, At(280, kSecondButtonTop, 300, 100), theme);
  // The small button takes the muted track colour so that the advert's button stands out. This
  // needs MakeButton to have put an Image on the button's own object.
  first.gameObject().GetComponent<platform::Image>()->color = theme.track;
  popup.root = &shown;
  popup.targetTransform = panel.rectTransform();
  popup.m_button1 = &first;
  popup.m_button2 = &second;
  // Hidden from the start; the callers still add their texts below it afterwards.
  shown.SetActive(false);
  return popup;
}

}  // namespace

// Lays out the bar in 560 units: the level text ends at 194, the track runs from 200 to 536 and
// leaves 24 at the right.
platform::Template LevelBarTemplate(const Theme& theme) {
  return {.name = "LevelBar",
          .build =
              [theme](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {560, 110}});
                Panel(Place(root, "Frame", Stretch()), theme.panel);
                auto& bar = root.AddComponent<LevelUpComponents>();
                bar.levelNumText = &Label(root, "Level", "Level 1", At(24, 0, 170, 110), theme, kBodySize,
                                          TextAnchor::MiddleLeft);
                GameObject& track = Place(root, "Track", At(200, 30, 336, 50));
                Paint(track, theme.track);
                platform::Image& fill = Paint(Place(track, "Fill", Stretch()), theme.accent);
                // With a horizontal fill, fillAmount is the share of the picture that is drawn: at
                // 0.25, SetProgress shows 84 of the track's 336 units.
                fill.type = platform::ImageType::Filled;
                fill.fillMethod = platform::FillMethod::Horizontal;
                fill.fillAmount = 0;
                bar.progressImage = &fill;
                // The whole bar is the button, drawn by nothing but its label.
                GameObject& claim = Place(root, "Claim", Stretch());
                // Alpha 0 gives the button an Image over the whole bar without drawing anything.
                Paint(claim, Color{0, 0, 0, 0});
                bar.levelUpButton = &claim.AddComponent<platform::Button>();
                // Same rectangle as the track, so the text lies over the full bar. It stays empty
                // until the full look writes it.
                bar.levelUpText = &Label(claim, "Label", "", At(200, 30, 336, 50), theme, kBodySize,
                                         TextAnchor::MiddleCenter);
                auto& looks = root.AddComponent<StateChangeUtility>();
                // SetState finds these entries by title. Whatever one look changes, the other has
                // to set back: both set Claim's visibility and the fill's colour. The label's text
                // and colour appear only in the full look, because the filling look hides the
                // label together with Claim.
                looks.states = {
                    {.title = std::string(LevelUpComponents::kFillingLook),
                     .enableDisableEffect = {{.enable = false, .objects = {&claim}}},
                     .colorChangeEffectForImage = {{.color = theme.accent, .images = {&fill}}}},
                    {.title = std::string(LevelUpComponents::kFullLook),
                     .enableDisableEffect = {{.enable = true, .objects = {&claim}}},
                     .colorChangeEffectForImage = {{.color = kLevelUpGold, .images = {&fill}}},
                     .colorChangeEffectForText = {{.color = theme.background, .texts = {bar.levelUpText}}},
                     .textChangeEffectForText = {{.text = "LEVEL UP!", .texts = {bar.levelUpText}}}},
                };
                bar.stateChangeUtility = &looks;
                // Matches the filling look, so the bar is right even before the first SetState.
                claim.SetActive(false);
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template BonusBubbleTemplate(const Theme& theme) {
  return {.name = "BonusBubble",
          .build =
              [theme](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {220, 280}});
                auto& bubble = root.AddComponent<CircleBonusComponents>();
                GameObject& shown = Place(root, "Bubble", Stretch());
                GameObject& body = Place(shown, "Body", At(20, 0, 180, 180));
                platform::Image& ring = Paint(Place(body, "Ring", Stretch()), kLevelUpGold, "ui/circle");
                // The ring is a whole disc filled clockwise or back from the top; the face drawn
                // over it, inset by 14, leaves only its edge visible. The amount is not set here
                // but through fillUpImage.
                ring.type = platform::ImageType::Filled;
                ring.fillMethod = platform::FillMethod::Radial360;
                ring.fillOrigin = static_cast<int>(platform::Origin360::Top);
                Paint(Place(body, "Face", Stretch(14)), theme.panel, "ui/circle");
                // The icon lets pointer events through, so it does not stand between a press and
                // the button on Body.
                Paint(Place(body, "Icon", Stretch(48)), theme.text, "ui/icon_speed").raycastTarget = false;
                bubble.rootObject = &shown;
                bubble.button = &body.AddComponent<platform::Button>();
                bubble.startTransform = body.rectTransform();
                bubble.fillUpImage = &ring;
                bubble.bonusText = &Label(shown, "Label", "", At(0, 190, 220, 80), theme, kBodySize * 0.8F,
                                          TextAnchor::MiddleCenter);
                // Only the child is hidden. CircleBonusComponents sits on the root, outside it,
                // and can show it again through rootObject.
                shown.SetActive(false);
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template LevelUpPopupTemplate(const Theme& theme) {
  return {.name = "LevelUpPopup",
          .build =
              [theme](GameObject& root) {
                // "CLAIM 3X" is a first text only: UpdateCoinText writes the real multiplier
                // before the popup is displayed.
                auto& popup = LayTwoButtons<LevelUpPopup>(
                    root, theme,
                    {"LEVEL UP!", "ui/icon_star", kLevelUpGold, "Advert", "CLAIM 3X", "Claim", "CLAIM"});
                GameObject& panel = popup.GetTargetTransform()->gameObject();
                popup.isHideUsingEscapeKey = true;  // the full bar opens it again
                Paint(Place(panel, "Icon", At(190, 375, 100, 100)), Color::White(), "ui/icon_cell").preserveAspect =
                    true;
                popup.coinText = &Label(panel, "Coins", "+0", At(310, 370, 400, 110), theme, 64, TextAnchor::MiddleLeft);
                // Finds the label inside the advert's button, which UpdateCoinText rewrites. It
                // needs m_button2, so it must come after LayTwoButtons.
                popup.buttonText = popup.m_button2->gameObject().GetComponentInChildren<platform::Text>();
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template SpeedBonusPopupTemplate(const Theme& theme) {
  return {.name = "SpeedBonusPopup",
          .build =
              [theme](GameObject& root) {
                // No back key: the offer is answered with a button, which
                // starts the wait for the next bubble.
                auto& popup = LayTwoButtons<SpeedBonusPopup>(
                    root, theme,
                    {"SPEED BONUS", "ui/icon_speed", theme.accent, "Advert", "WATCH AD", "Decline", "NO THANKS"});
                // As wide as the panel, so centring the text centres it in the popup; it ends at
                // 480, 40 above the main button.
                popup.coinText = &Label(popup.GetTargetTransform()->gameObject(), "Bonus", "1.1x", At(0, 370, kPanelWidth, 110), theme, 72,
                                        TextAnchor::MiddleCenter);
              },
          .kind = platform::TransformKind::Rect};
}

// Slot 1 takes blue and slot 2 brown. DisplayLevelUpPopup passes its pair to ForTheme in that
// order, so swapping them would swap the themes. The slots must be filled before a popup is asked
// for.
void UseGameplayPopupTemplates(PopupUIManager& factory) {
  factory.levelUpPopupTemplate1 = LevelUpPopupTemplate(Theme::Blue());
  factory.levelUpPopupTemplate2 = LevelUpPopupTemplate(Theme::Brown());
  factory.SpeedBonusPopup1 = SpeedBonusPopupTemplate(Theme::Blue());
  factory.SpeedBonusPopup2 = SpeedBonusPopupTemplate(Theme::Brown());
}

}  // namespace ui
