/*
 * Describes the model selection popup, its rows and the model unlock popup as templates whose
 * build functions hold a copy of the theme. LayPopup makes the part both popups share, and each
 * then adds its content to the panel and stores the references in its component. The selection
 * popup is built without rows: it receives one row template for each model state, and an empty
 * column as their parent. UseModelSelectionTemplates puts the blue and brown versions into the
 * factory.
 */
#include "ui/screens/model_selection_templates.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/character_selection.h"
#include "ui/screens/level_bonus_templates.h"
#include "ui/screens/unlock_model_view.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

// The row width is the panel's less 30 at each side: 900 - 60 = 840. Vertically the column covers
// 130 to 1330 and the close button 1350 to 1450 of 1480, so a change of height needs the column's
// 1200 adjusted too.
constexpr float kSelectionWidth = 900;
constexpr float kSelectionHeight = 1480;
constexpr float kRowWidth = 840;
constexpr float kRowHeight = 160;
constexpr float kUnlockWidth = 860;

// The shown part of a popup: Root with its tint and the centred panel.
template <class Popup>
Popup& LayPopup(GameObject& root, const Theme& theme, float width, float height) {
  // Popup must offer tint, root, targetTransform and isHideUsingEscapeKey. Its component goes on
  // the outer root, and only the child "Root" is hidden, so the popup's own object is left as it
  // was.
  GameObject& shown = Place(root, "Root", Stretch());
  auto& popup = root.AddComponent<Popup>();
  popup.tint = &PopupBackdrop(root, shown);
  GameObject& panel = Place(shown, "Panel", {.sizeDelta = {width, height}});
  Panel(panel, theme.panel);
  popup.root = &shown;
  popup.targetTransform = panel.rectTransform();
  popup.isHideUsingEscapeKey = true;
  shown.SetActive(false);
  return popup;
}

// Centres the button for the given panel width: 300 from the left in a panel of 900, 280 in one of
// 860. The muted track colour needs MakeButton to have put an Image on the button's object.
platform::Button& CloseButton(GameObject& panel, float width, float top, const Theme& theme) {
  platform::Button& close = MakeButton(panel, "Close", "CLOSE", At((width - 300) / 2, top, 300, 100), theme);
  close.gameObject().GetComponent<platform::Image>()->color = theme.track;
  return close;
}

// An unlock button: the currency's icon and its price.
platform::Button& PriceButton(GameObject& panel, std::string name, std::string_view icon, float top, const Theme& theme,
                              platform::Text*& price) {
  // The button's own label stays empty, as the icon and the Price child take its place. Of its 700
  // units the icon covers 40 to 120 and the price 140 to 640. The price text is handed back
  // through the reference parameter.
  platform::Button& button = MakeButton(panel, std::move(name), "", At(80, top, kUnlockWidth - 160, 130), theme);
  GameObject& object = button.gameObject();
  Paint(Place(object, "Icon", At(40, 25, 80, 80)), Color::White(), icon).preserveAspect = true;
  price = &Label(object, "Price", "", At(140, 0, kUnlockWidth - 360, 130), theme, 56, TextAnchor::MiddleCenter);
  return button;
}

}  // namespace

platform::Template CharacterSelectionItemTemplate(const Theme& theme, int state) {
  // The state is both an enum value and the index into the names, so it must be 0, 1 or 2, and the
  // names must follow the numeric order of ModelState. Nothing checks the range.
  const auto shown = static_cast<ModelState>(state);
  const char* names[] = {"LockedItem", "UnlockedItem", "CompletedItem"};
  return {.name = names[state],
          .build =
              [theme, shown](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {kRowWidth, kRowHeight}});
                // The column of the selection popup controls its children's heights, so a row
                // states its height here as well; the size set above serves a row placed on its
                // own.
                root.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
                Panel(root, shown == ModelState::Locked ? theme.track : theme.background);
                auto& item = root.AddComponent<CharacterSelectionItem>();
                // The button is on the row itself, so the whole row can be pressed. The picture,
                // track, fill and status ignore the pointer and leave the press to it.
                item.button = &root.AddComponent<platform::Button>();
                platform::Image& picture = Paint(Place(root, "Picture", At(14, 10, 140, 140)), Color::White());
                picture.preserveAspect = true;
                picture.raycastTarget = false;
                item.characterImage = &picture;
                // A locked row is dimmed twice: a muted panel and a title at 70% opacity.
                const Color titleColour = shown == ModelState::Locked ? theme.text.WithAlpha(0.7f) : theme.text;
                platform::Text& title =
                    Label(root, "Title", "", At(180, 12, 520, 64), theme, kHeadingSize, TextAnchor::MiddleLeft);
                title.color = titleColour;
                item.characterTitle = &title;
                GameObject& track = Place(root, "Track", At(180, 88, 620, 52));
                // Only an unlocked row draws its track. In the other states it is made transparent
                // rather than left out, because it still holds the status text.
                Paint(track, shown == ModelState::Unlocked ? theme.track : Color{0, 0, 0, 0}).raycastTarget = false;
                platform::Image& fill = Paint(Place(track, "Fill", Stretch()), theme.accent);
                fill.type = platform::ImageType::Filled;
                fill.fillMethod = platform::FillMethod::Horizontal;
                fill.fillAmount = 0;
                fill.raycastTarget = false;
                item.progressImage = &fill;
                // Added after Fill so that it is drawn over the bar, not under it.
                platform::Text& status = Label(track, "Status", "", Stretch(), theme, 32, TextAnchor::MiddleCenter);
                status.raycastTarget = false;
                if (shown == ModelState::Completed) status.color = kLevelUpGold;
                item.textOverProgress = &status;
                if (shown == ModelState::Completed) {
                  // The star begins at 740, clear of the title, which ends at 700.
                  Paint(Place(root, "Star", At(740, 16, 64, 64)), kLevelUpGold, "ui/icon_star").raycastTarget = false;
                }
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template CharacterSelectionPopupTemplate(const Theme& theme) {
  return {.name = "CharacterSelectionPopup",
          .build =
              [theme](GameObject& root) {
                auto& popup = LayPopup<CharacterSelectionPopup>(root, theme, kSelectionWidth, kSelectionHeight);
                GameObject& panel = popup.GetTargetTransform()->gameObject();
                Label(panel, "Title", "MODELS", At(0, 30, kSelectionWidth, 80), theme, kHeadingSize * 1.3F,
                      TextAnchor::MiddleCenter);
                GameObject& items = Place(panel, "Items", At(30, 130, kRowWidth, 1200));
                // The rows get the column's width and their own preferred height. With a spacing
                // of 14, six rows take 6 × 160 + 5 × 14 = 1030 of the 1200 units.
                auto& column = items.AddComponent<platform::VerticalLayoutGroup>();
                column.spacing = 14;
                column.controlChildWidth = true;
                column.controlChildHeight = true;
                popup.layoutParent = &items;
                popup.popupTarget = &panel;
                // The row templates are made with the popup's theme, so rows and panel match in
                // colour.
                popup.templateLocked = CharacterSelectionItemTemplate(theme, static_cast<int>(ModelState::Locked));
                popup.templateUnlocked = CharacterSelectionItemTemplate(theme, static_cast<int>(ModelState::Unlocked));
                popup.templateCompleted =
                    CharacterSelectionItemTemplate(theme, static_cast<int>(ModelState::Completed));
                popup.closeBtn = &CloseButton(panel, kSelectionWidth, kSelectionHeight - 130, theme);
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template UnlockModelPopupTemplate(const Theme& theme) {
  return {.name = "UnlockModelView",
          .build =
              [theme](GameObject& root) {
                // The parts below are placed for this height: the price buttons cover 480 to 610
                // and 640 to 770, the close button 830 to 930.
                constexpr float kHeight = 1000;
                auto& popup = LayPopup<UnlockModelViewWithDiamonds>(root, theme, kUnlockWidth, kHeight);
                GameObject& panel = popup.GetTargetTransform()->gameObject();
                // The same transform that LayPopup stored as targetTransform; the two must go on
                // naming the same panel.
                popup.popupTranform = panel.rectTransform();
                Label(panel, "Title", "UNLOCK", At(0, 30, kUnlockWidth, 80), theme, kHeadingSize * 1.3F,
                      TextAnchor::MiddleCenter);
                platform::Image& picture = Paint(Place(panel, "Picture", At(280, 130, 300, 300)), Color::White());
                picture.preserveAspect = true;
                popup.image = &picture;
                // PriceButton writes to a plain pointer, which the popup's reference members are
                // not, so the texts pass through these locals.
                platform::Text* cells = nullptr;
                platform::Text* diamonds = nullptr;
                popup.unlockButton = &PriceButton(panel, "Cells", "ui/icon_cell", 480, theme, cells);
                popup.unlockButtonForDiamonds = &PriceButton(panel, "Diamonds", "ui/icon_diamond", 640, theme, diamonds);
                popup.priceText = cells;
                popup.diamondPriceText = diamonds;
                popup.enabledColour = theme.accent;
                popup.disabledColour = theme.track;
                popup.closeButton = &CloseButton(panel, kUnlockWidth, 830, theme);
              },
          .kind = platform::TransformKind::Rect};
}

// Slot 1 is blue and slot 2 brown, the same order as in UseGameplayPopupTemplates; keep the two
// functions alike.
void UseModelSelectionTemplates(PopupUIManager& factory) {
  factory.characterSelectionPopup1 = CharacterSelectionPopupTemplate(Theme::Blue());
  factory.characterSelectionPopup2 = CharacterSelectionPopupTemplate(Theme::Brown());
  factory.unlockModelViewTemplate1 = UnlockModelPopupTemplate(Theme::Blue());
  factory.unlockModelViewTemplate2 = UnlockModelPopupTemplate(Theme::Brown());
}

}  // namespace ui
