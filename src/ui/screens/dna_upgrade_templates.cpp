/*
 * Builds the DNA upgrade screen's object tree in code and hands its parts to the components that
 * drive it. BuildScreen lays out the veil, the panel and the close button, then calls BuildRow
 * once per track; BuildRow makes two panels with BuildPanel and stores their parts in the row's
 * fields through Assign. Texts are left empty here and filled by the screen when it is shown.
 * UseDnaUpgradeScreen makes the template known to the screen manager and gives the tutorial
 * functions that look up the open screen on each call. The track order, 0 to 3, has to agree
 * across the arrays here and in the screen.
 */
#include "ui/screens/dna_upgrade_templates.h"

#include <array>
#include <string>

#include "platform/scene/kind_registry.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/pop_up_screen_animation.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_view.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/tutorial_manager.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr float kPanelWidth = 1020;
// 24 units of margin on either side of the row: 24 + 972 + 24 = 1020, the panel's width.
constexpr float kRowWidth = 972;
constexpr float kRowsTop = 150;
constexpr float kRowSpacing = 16;
constexpr const char* kCellButtonText = "UPGRADE";
constexpr const char* kAdvertButtonText = "WATCH AD";
// Shared by the buy buttons and the "MAX" plate, so the plate takes exactly the button's place.
const platform::RectPlacement kButtonPlace = At(712, 62, 240, 156);

// Indexed by track: cap, regeneration, power, offline. The order must match kRowNames, the fields
// set at the end of BuildScreen and the game's controllers, or a row shows another track's icon.
constexpr std::array<const char*, DNAUpgradeView::kTracks> kTrackIcons{"ui/icon_dna_cap", "ui/icon_dna_regeneration",
                                                                       "ui/icon_dna_power", "ui/icon_dna_offline"};
constexpr std::array<const char*, DNAUpgradeView::kTracks> kRowNames{"MaxAmount", "Regeneration", "Power", "Offline"};

Color Dim(const Theme& theme) { return theme.text.WithAlpha(0.7f); }

// A decorative image that keeps its proportions and takes no presses, so an icon on a button does
// not intercept the tap.
platform::Image& Picture(GameObject& parent, std::string name, std::string_view sprite,
                         const platform::RectPlacement& placement, Color colour) {
  platform::Image& image = Paint(Place(parent, std::move(name), placement), colour, sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// The parts both panels of a row share.
struct PanelParts {
  GameObject* panel = nullptr;
  platform::Image* item = nullptr;
  platform::Text* title = nullptr;
  platform::Text* subtitle = nullptr;
  platform::Text* next = nullptr;
  platform::Text* level = nullptr;
  platform::Image* progress = nullptr;
  GameObject* button = nullptr;  // its face, left for the panel to fill
};

// Makes one panel filling the row and returns plain pointers to its parts, for use while the row
// is being built. The button is only a placed object: ButtonFace paints it and Assign adds the
// component that takes clicks.
PanelParts BuildPanel(GameObject& row, std::string name, const Theme& theme) {
  PanelParts parts;
  GameObject& panel = Place(row, std::move(name), Stretch());
  parts.panel = &panel;
  GameObject& frame = Place(panel, "IconFrame", At(20, 20, 150, 150));
  Panel(frame, theme.background).raycastTarget = false;
  // No picture yet: DNAUpgradeView::Init sets it from the screen's sprites, the same one for both
  // panels.
  parts.item = &Picture(frame, "Icon", {}, Stretch(22), Color::White());
  parts.level = &Label(panel, "Level", "", At(0, 186, 190, 44), theme, 30, TextAnchor::MiddleCenter);
  parts.level->color = Dim(theme);
  parts.title = &Label(panel, "Title", "", At(190, 20, 516, 50), theme, 34);
  parts.subtitle = &Label(panel, "Subtitle", "", At(190, 76, 510, 42), theme, 30);
  parts.subtitle->color = Dim(theme);
  parts.next = &Label(panel, "Next", "", At(190, 124, 510, 42), theme, 30);
  parts.next->color = theme.accent;
  GameObject& track = Place(panel, "Bar", At(190, 196, 500, 28));
  Paint(track, theme.track).raycastTarget = false;
  platform::Image& fill = Paint(Place(track, "Fill", Stretch()), kDnaColour);
  // A filled image shows the part of its width given by fillAmount, so 0.03 draws 3 % of the
  // track. The row's Show writes that value.
  fill.type = platform::ImageType::Filled;
  fill.fillMethod = platform::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  parts.progress = &fill;
  parts.button = &Place(panel, "Button", kButtonPlace);
  return parts;
}

// The row's fields of one panel, as the row names them (1 or 2).
struct PanelFields {
  platform::Ref<GameObject>& panel;
  platform::Ref<platform::Image>& item;
  platform::Ref<platform::Text>& title;
  platform::Ref<platform::Text>& subtitle;
  platform::Ref<platform::Image>& progress;
  platform::Ref<platform::Text>& level;
  platform::Ref<platform::Text>& next;
  platform::Ref<platform::Button>& button;
};

// The fields are references, so each assignment writes straight into the row component.
// PanelFields is filled by position at the calls, in an order that differs from PanelParts: level
// comes before next. Both are texts, so swapping them would still compile and put the level where
// the next value belongs.
void Assign(const PanelParts& parts, const PanelFields& fields) {
  fields.panel = parts.panel;
  fields.item = parts.item;
  fields.title = parts.title;
  fields.subtitle = parts.subtitle;
  fields.progress = parts.progress;
  fields.level = parts.level;
  fields.next = parts.next;
  fields.button = &parts.button->AddComponent<platform::Button>();
}

// A button face: the rounded art in a colour, a small heading on top.
platform::Text& ButtonFace(GameObject& button, Color colour, const char* heading, const Theme& theme) {
  // The paint also gives the button object the image that BuildRow later fetches for its colour
  // states.
  platform::Image& face = Paint(button, colour, "ui/button");
  face.type = platform::ImageType::Sliced;
  return Label(button, "Heading", heading, At(0, 14, 240, 40), theme, 28, TextAnchor::MiddleCenter);
}

void BuildRow(GameObject& parent, std::size_t track, const Theme& theme, DnaViewScrollElement*& out) {
  // Rows are 290 high and 16 apart, so they start at 150, 456, 762 and 1068. The last ends at
  // 1358, inside the panel's 1390; a taller row or a fifth track would need a taller panel.
  const float top = kRowsTop + static_cast<float>(track) * (kDnaRowHeight + kRowSpacing);
  GameObject& row = Place(parent, kRowNames[track], At(24, top, kRowWidth, kDnaRowHeight));
  Panel(row, theme.panel).raycastTarget = false;
  auto& view = row.AddComponent<DnaViewScrollElement>();

  // Panel 1: the next level for cells, or "MAX" at the last level.
  const PanelParts cells = BuildPanel(row, "Cells", theme);
  ButtonFace(*cells.button, theme.accent, kCellButtonText, theme);
  // Must follow ButtonFace, which paints this image; the result is dereferenced without a check.
  platform::Image& face = *cells.button->GetComponent<platform::Image>();
  platform::Image& cellIcon = Picture(*cells.button, "CellIcon", "ui/icon_cell", At(22, 70, 60, 60), Color::White());
  platform::Text& price = Label(*cells.button, "Price", "", At(84, 58, 148, 84), theme, 44, TextAnchor::MiddleCenter);
  // A child of the cell panel, not of the button: at the last level ShowFace keeps the panel on,
  // switches the button off and shows this plate in its place.
  GameObject& maxed = Place(*cells.panel, "Maxed", kButtonPlace);
  Panel(maxed, theme.track).raycastTarget = false;
  Picture(maxed, "Star", "ui/icon_star", At(20, 43, 70, 70), kCompletedColour);
  Label(maxed, "Label", "MAX", At(90, 0, 140, 156), theme, 52, TextAnchor::MiddleCenter).color = kCompletedColour;
  maxed.SetActive(false);

  Assign(cells, {view.panel1, view.itemImage1, view.titleText1, view.subtitleText1, view.progressImage1,
                 view.levelText1, view.nextText1, view.upgradeButton1});
  view.upgradeButtoText1 = &price;
  view.maxedPanel = &maxed;

  // Panel 2: the next level for an advert.
  const PanelParts advert = BuildPanel(row, "Advert", theme);
  // Dark writing on the gold face.
  ButtonFace(*advert.button, kCompletedColour, "FREE", theme).color = theme.background;
  GameObject& play = Place(*advert.button, "AdIcon", At(18, 74, 52, 52));
  Paint(play, theme.background, "ui/circle").raycastTarget = false;
  Picture(play, "Icon", "ui/icon_play", Stretch(14), Color::White());
  Assign(advert, {view.panel2, view.itemImage2, view.titleText2, view.subtitleText2, view.progressImage2,
                  view.levelText2, view.nextText2, view.upgradeButton2});
  view.upgradeButtoText2 =
      &Label(*advert.button, "Label", kAdvertButtonText, At(72, 58, 158, 84), theme, 26, TextAnchor::MiddleCenter);
  view.upgradeButtoText2->color = theme.background;
  // Starts hidden so the two panels, which cover the same area, do not overlap before the first
  // ShowFace.
  advert.panel->SetActive(false);

  // The two looks recolour the face, the cell icon and the price together. customUpdate picks one
  // by its title, so the titles come from the constants it passes. The advert button has no such
  // looks.
  auto& looks = row.AddComponent<StateChangeUtility>();
  looks.states = {
      {.title = DnaViewScrollElement::kEnabledLook,
       .colorChangeEffectForImage = {{.color = theme.accent, .images = {&face}}, {.color = Color::White(), .images = {&cellIcon}}},
       .colorChangeEffectForText = {{.color = theme.text, .texts = {&price}}}},
      {.title = DnaViewScrollElement::kDisabledLook,
       .colorChangeEffectForImage = {{.color = kDisabledColour, .images = {&face}}, {.color = Dim(theme), .images = {&cellIcon}}},
       .colorChangeEffectForText = {{.color = Dim(theme), .texts = {&price}}}},
  };
  view.buttonLooks = &looks;
  // Handed back so BuildScreen can place the row in the field for its track.
  out = &view;
}

void BuildScreen(GameObject& root, const Theme& theme) {
  // The screen component sits on the root while what the player sees sits in "View", its
  // contextObject. That split lets the view start inactive without switching off the root.
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  auto& screen = root.AddComponent<DNAUpgradeView>();
  GameObject& view = Place(root, "View", Stretch());
  auto& animation = view.AddComponent<PopUpScreenAnimation>();
  screen.contextObject = &view;
  // The veil takes the presses meant for the gameplay screen below.
  platform::Image& tint = Paint(Place(view, "Tint", Stretch()), Color{0, 0, 0, 0.5f});
  animation.tintImage = &tint;

  // Centred across the 1080 reference: 30 + 1020 + 30.
  GameObject& panel = Place(view, "Panel", At(30, 350, kPanelWidth, 1390));
  Panel(panel, theme.background);
  animation.target = &panel;
  Label(panel, "Title", "DNA UPGRADES", At(0, 34, kPanelWidth, 80), theme, kHeadingSize * 1.3F,
        TextAnchor::MiddleCenter);
  GameObject& close = Place(panel, "Close", At(896, 24, 100, 100));
  Paint(close, theme.accent, "ui/circle");
  Picture(close, "Icon", "ui/icon_close", Stretch(26), Color::White());
  screen.closeButton = &close.AddComponent<platform::Button>();

  std::array<DnaViewScrollElement*, DNAUpgradeView::kTracks> rows{};
  for (std::size_t track = 0; track < DNAUpgradeView::kTracks; ++track) {
    BuildRow(panel, track, theme, rows[track]);
    // The icons are kept by the screen rather than put on the images here, since Init hands them
    // out by track index.
    screen.sprites[track] = platform::SpriteSource::Current().Find(kTrackIcons[track]);
  }
  // These fields are what Row(0) to Row(3) return, so the pairing of index and field must be the
  // same in both places.
  screen.maxAmaountView = rows[0];
  screen.regenerationView = rows[1];
  screen.powerView = rows[2];
  screen.offlineView = rows[3];
  view.SetActive(false);
}

}  // namespace

// The theme is captured by value, so the template can build copies after the caller's theme is
// gone.
platform::Template DNAUpgradeViewTemplate(const Theme& theme) {
  return {.name = "DNAUpgradeView",
          .build = [theme](GameObject& root) { BuildScreen(root, theme); },
          .kind = platform::TransformKind::Rect};
}

void UseDnaUpgradeScreen(UIManager& screens, const Theme& theme, GameObject& parent, TutorialTargets& tutorial) {
  platform::KindRegistry::Register<DNAUpgradeView>("DNAUpgradeView");
  // The same name serves as the registered kind, the mapping's screenType and the tutorial's
  // dnaScreenKind; change them together.
  screens.templateMapping.push_back(
      {.screenType = "DNAUpgradeView", .template_ = DNAUpgradeViewTemplate(theme), .uiParent = &parent});
  // Each reaches the screen that is open now; with none open, nothing.
  tutorial.dnaScreenKind = "DNAUpgradeView";
  // The screen is looked up at each call instead of being captured, because each copy is let go
  // when it closes and a kept pointer would dangle.
  tutorial.dnaUpgradeButton = [](std::size_t track) -> platform::Button* {
    DNAUpgradeView* open = UIManagerExtension::GetScreenIfActive<DNAUpgradeView>();
    return open != nullptr ? open->UpgradeButton(track) : nullptr;
  };
  // A call with no screen open is not remembered: a copy opened later starts with its tracks
  // allowed. The close lock below behaves the same way.
  tutorial.setDnaTrackAllowed = [](std::size_t track, bool allowed) {
    if (DNAUpgradeView* open = UIManagerExtension::GetScreenIfActive<DNAUpgradeView>()) {
      open->SetTrackAllowed(track, allowed);
    }
  };
  tutorial.lockDnaClose = [](bool locked) {
    if (DNAUpgradeView* open = UIManagerExtension::GetScreenIfActive<DNAUpgradeView>()) open->LockCloseButton(locked);
  };
}

}  // namespace ui
