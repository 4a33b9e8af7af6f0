/*
 * Builds the gameplay screen, its element rows and its lists in code, as templates whose build
 * functions add objects and components to an empty root when instantiated. The screen's builder
 * places the parts from back to front and stores pointers to them in the GamePlayView component,
 * which works through those pointers afterwards. Lists are not made with the screen: it receives
 * their templates and an empty parent, and each list in turn holds the template of its rows.
 * Positions are in canvas units from the upper left of a 1080-wide layout, so moving one part
 * usually means checking its neighbours' numbers.
 */
#include "ui/screens/gameplay_templates.h"

#include <functional>
#include <memory>

#include "platform/scene/kind_registry.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/u_screen_base_animation.h"
#include "ui/framework/user_cell_per_sec_text_auto_update.h"
#include "ui/framework/user_cell_text_auto_update.h"
#include "ui/framework/user_diamonds_text_auto_update.h"
#include "ui/screens/dna_progress_bar.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/level_bonus_templates.h"
#include "ui/screens/scroll_view_element_item_view.h"
#include "ui/screens/speed_2x_button_view.h"
#include "ui/screens/ui_scroll_view.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

// The columns mirror each other on the 1080-wide canvas: the left one runs from 30 to 190, the
// right one from 890 to 1050, with 30 free at either edge.
constexpr float kSideButton = 160;
constexpr float kLeftColumn = 30;
constexpr float kRightColumn = 890;

Color Dim(const Theme& theme) { return theme.text.WithAlpha(0.7f); }

// A template made in place, with the component of its root.
template <class Root>
Root* PlaceTemplate(GameObject& parent, const platform::Template& source, const platform::RectPlacement& placement) {
  // The placement is applied to the finished copy, so it decides over one that the template may
  // give its own root. Root must be a component that the template puts on that root.
  GameObject& made = platform::Instantiate(source, &parent);
  platform::ApplyPlacement(made.EnsureRectTransform(), placement);
  return made.GetComponent<Root>();
}

}  // namespace

platform::Image& Icon(GameObject& parent, std::string name, std::string_view sprite,
                      const platform::RectPlacement& placement, Color colour) {
  // The sprite name may be empty: a row's element icon and the body picture start that way, with
  // only their place and colour settled here.
  platform::Image& icon = Paint(Place(parent, std::move(name), placement), colour, sprite);
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  return icon;
}

namespace {

// A round button of the side columns: the theme's panel colour, a white icon.
platform::Button& SideButton(GameObject& parent, std::string name, std::string_view icon, float top, float left,
                             const Theme& theme) {
  // The child must keep the name "Icon", because BuildModelButton looks it up by that name. An
  // inset of 36 on each side leaves an 88-unit icon in the 160-unit circle.
  GameObject& object = Place(parent, std::move(name), At(left, top, kSideButton, kSideButton));
  Paint(object, theme.panel, "ui/circle");
  Icon(object, "Icon", icon, Stretch(36));
  return object.AddComponent<platform::Button>();
}

// The model selection button: the active model's face over the circle and
// its completion on a pill across the bottom.
CharacterSelectionButton& BuildModelButton(platform::Button& button, const Theme& theme) {
  // Adds to a button already made by SideButton, so both components share one object. The existing
  // icon is reused as the face: the inset drops from 36 to 12, which widens it from 88 to 136
  // units.
  GameObject& object = button.gameObject();
  auto& model = object.AddComponent<CharacterSelectionButton>();
  model.button = &button;
  GameObject& face = *object.Find("Icon");
  platform::ApplyPlacement(*face.rectTransform(), Stretch(12));  // a face fills more of the circle than an icon
  model.image = face.GetComponent<platform::Image>();
  // The pill is 180 wide on a 160 circle, so it sticks out 10 on each side, and it ends at 166, 6
  // below the circle. Pill and text take no raycasts, so a press on them still reaches the button.
  GameObject& pill = Place(object, "Progress", At(-10, 118, kSideButton + 20, 48));
  Panel(pill, theme.background).raycastTarget = false;
  platform::Text& text = Label(pill, "Text", "0%", Stretch(), theme, 30, TextAnchor::MiddleCenter);
  text.raycastTarget = false;
  model.text = &text;
  return model;
}

// The add button's face: the rounded button art in a colour.
platform::Button& AddFace(GameObject& parent, std::string name, Color colour) {
  // Fills its whole parent, so the two faces of a row's add button lie exactly on top of each
  // other and one of them has to be inactive.
  GameObject& face = Place(parent, std::move(name), Stretch());
  Paint(face, colour, "ui/button").type = platform::ImageType::Sliced;
  return face.AddComponent<platform::Button>();
}

// [the element row] -------------------------------------------------------------

void BuildRow(GameObject& root, const Theme& theme) {
  // The list's layout group controls its children's height, so this preferred height is what sizes
  // the row. The numbers below rely on it: the icon frame takes 12 + 121 + 12 = 145.
  root.AddComponent<platform::LayoutElement>().preferredHeight = kElementRowHeight;
  Panel(root, theme.panel);
  auto& row = root.AddComponent<ScrollViewElementItemView>();

  GameObject& frame = Place(root, "IconFrame", At(14, 12, 121, 121));
  Panel(frame, theme.background);
  row.largeImageView = &Icon(frame, "Icon", {}, Stretch(10));

  row.titleTextView = &Label(root, "Title", "", At(155, 14, 570, 52), theme, 40);
  row.subtitleTextView = &Label(root, "Subtitle", "", At(155, 64, 330, 38), theme, 30);
  row.subtitleTextView->color = theme.accent;
  row.rangeTextView = &Label(root, "Range", "", At(495, 64, 230, 38), theme, 30, TextAnchor::UpperRight);
  row.rangeTextView->color = Dim(theme);
  // Lies on exactly the same spot as the range text, so the two would overprint each other if both
  // held text at once.
  row.extraInfo = &Label(root, "ExtraInfo", "", At(495, 64, 230, 38), theme, 30, TextAnchor::UpperRight);
  row.extraInfo->color = Dim(theme);

  GameObject& track = Place(root, "Bar", At(155, 108, 570, 22));
  Paint(track, theme.track).raycastTarget = false;
  platform::Image& fill = Paint(Place(track, "Fill", Stretch()), theme.accent);
  // With a horizontal fill, fillAmount is the share of the 570-unit track that is covered: 0.5
  // covers 285 units.
  fill.type = platform::ImageType::Filled;
  fill.fillMethod = platform::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  row.progressBarView = &fill;

  // Starts at 745, 20 past the right edge of the title and bar (155 + 570 = 725), and ends at 1025
  // within the 1040-wide list area.
  GameObject& add = Place(root, "Add", At(745, 17, 280, 111));
  row.buttonView = &AddFace(add, "Enabled", theme.accent);
  row.buttonViewForDisable = &AddFace(add, "Disabled", kDisabledColour);
  row.buttonViewForDisable->gameObject().SetActive(false);
  // The icon and the price are placed after both faces, so they are drawn over whichever face is
  // active and needn't exist twice.
  platform::Image& dna = Icon(add, "DnaIcon", "ui/icon_dna", At(22, 28, 52, 52));
  row.buttionSmallTextView = &Label(add, "Price", "", At(78, 0, 190, 111), theme, 40, TextAnchor::MiddleCenter);
  // This and the next object have no picture; they only mark positions that other code can read
  // from the row.
  row.tutorialPosition = &Place(add, "Tutorial", {.sizeDelta = {10, 10}});
  row.effectPosition = &Place(root, "Effect", At(845, 0, 80, 20));

  // Sits where the add button is, in place of it: no state below shows both. It starts hidden, so
  // a new row doesn't look completed before its first state is set.
  GameObject& done = Place(root, "Done", At(830, 22, 100, 100));
  Icon(done, "Star", "ui/icon_star", Stretch(), kCompletedColour);
  done.SetActive(false);

  auto& states = root.AddComponent<StateChangeUtility>();
  const platform::Ref<platform::GameObject> addRef = &add;
  const platform::Ref<platform::GameObject> doneRef = &done;
  // These two helpers capture by reference but run only inside this function. What they return
  // holds its own refs and pointers, so the states stay usable afterwards.
  const auto shows = [&](bool addShown, bool doneShown) {
    return std::vector<EnableDisableEffect>{{.enable = addShown, .objects = {addRef}},
                                            {.enable = doneShown, .objects = {doneRef}}};
  };
  const auto colours = [&](Color icon, Color bar) {
    return std::vector<ColorChangeEffectForImage>{{.color = icon, .images = {row.largeImageView}},
                                                  {.color = bar, .images = {row.progressBarView}}};
  };
  const Color greyed{0.55f, 0.55f, 0.6f, 1};
  // States are told apart by title, so a renamed title must change wherever it is asked for. The
  // first four set what the row shows and how its icon and bar are coloured; "enable" and
  // "disable" only tint the DNA icon and price, so they can be applied on top of "Unlocked"
  // without undoing it.
  states.states = {
      {.title = "Locked", .enableDisableEffect = shows(false, false), .colorChangeEffectForImage = colours(greyed, greyed)},
      {.title = "LockedAndNeedToActivate",
       .enableDisableEffect = shows(false, false),
       .colorChangeEffectForImage = colours(greyed, greyed)},
      {.title = "Unlocked",
       .enableDisableEffect = shows(true, false),
       .colorChangeEffectForImage = colours(Color::White(), theme.accent)},
      {.title = "Completed",
       .enableDisableEffect = shows(false, true),
       .colorChangeEffectForImage = colours(Color::White(), kCompletedColour)},
      {.title = "enable",
       .colorChangeEffectForImage = {{.color = Color::White(), .images = {&dna}}},
       .colorChangeEffectForText = {{.color = theme.text, .texts = {row.buttionSmallTextView}}}},
      {.title = "disable",
       .colorChangeEffectForImage = {{.color = Dim(theme), .images = {&dna}}},
       .colorChangeEffectForText = {{.color = Dim(theme), .texts = {row.buttionSmallTextView}}}},
  };
  row.stateChangeUtility = &states;
  // Shown by the list's visibility rule once the row knows its element, so
  // its bar starts at its target.
  root.SetActive(false);
}

// [the element lists] -----------------------------------------------------------

// The scroll view and its content (rows stacked from the top), for a list kind.
template <class Kind>
Kind& BuildList(GameObject& root) {
  // Kind must be a component with contentTransform and scrollRect; the row templates are left for
  // the caller to set, as their number differs between kinds.
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  // Clips rows to the list's area; without it, scrolled rows would be drawn over the rest of the
  // screen.
  root.AddComponent<platform::RectMask>();
  auto& scroll = root.AddComponent<platform::ScrollRect>();
  // Anchored along the top edge with a top pivot, so the content takes the list's width and grows
  // downward. Its height starts at 0 and comes from the fitter below.
  GameObject& content = Place(root, "Content",
                              {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 0}});
  auto& stack = content.AddComponent<platform::VerticalLayoutGroup>();
  stack.spacing = kElementRowSpacing;
  stack.controlChildWidth = true;
  stack.controlChildHeight = true;
  stack.childForceExpandWidth = true;
  // Gives the content the height of its rows and gaps, which is what the scroll view scrolls over.
  // Ten rows make 10 × 145 + 9 × 12 = 1558 units.
  content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
  scroll.content = content.rectTransform();
  auto& list = root.AddComponent<Kind>();
  list.contentTransform = &content;
  list.scrollRect = &scroll;
  return list;
}

template <class Kind>
platform::Template SingleRowList(std::string name, const Theme& theme) {
  // The theme is copied into the build function, because that runs at instantiation, when the
  // caller's reference may no longer be valid.
  return {.name = std::move(name),
          .build = [theme](GameObject& root) { BuildList<Kind>(root).itemTemplate = ElementRowTemplate(theme); },
          .kind = platform::TransformKind::Rect};
}

}  // namespace

platform::Template ElementRowTemplate(const Theme& theme) {
  return {.name = "ElementRow",
          .build = [theme](GameObject& root) { BuildRow(root, theme); },
          .kind = platform::TransformKind::Rect};
}

std::vector<platform::Template> ElementListTemplates(const Theme& theme) {
  // The first four lists differ only in name and in the component that drives them; layout and row
  // are the same.
  return {SingleRowList<CommonScrollView>("ElementList", theme),
          SingleRowList<ControlCenterScrollView>("ControlCenterList", theme),
          SingleRowList<OrgansScrollView>("OrgansList", theme),
          SingleRowList<ProtectionScrollViewNew>("ProtectionList", theme),
          {.name = "SupportList",
           .build =
               [](GameObject& root) {
                 // Takes both row templates from the fixed blue and brown themes and ignores the
                 // theme passed in, so this list is the same in either version of the screen.
                 auto& list = BuildList<SupportScrollView>(root);
                 list.itemTemplateForBlue = ElementRowTemplate(Theme::Blue());
                 list.itemTemplateForBrown = ElementRowTemplate(Theme::Brown());
               },
           .kind = platform::TransformKind::Rect}};
}

// [the screen] --------------------------------------------------------------------

namespace {

template <class Counter>
platform::Text& Counted(GameObject& parent, std::string name, const platform::RectPlacement& placement,
                        const Theme& theme, float size, TextAnchor alignment = TextAnchor::UpperLeft) {
  // The counter sits on the label's own object and gets the label as its textView, so nobody else
  // has to keep a pointer to it. That is why the wallet returns nothing and sets no field of the
  // screen.
  platform::Text& label = Label(parent, std::move(name), "", placement, theme, size, alignment);
  label.gameObject().AddComponent<Counter>().textView = &label;
  return label;
}

void BuildWallet(GameObject& view, const Theme& theme) {
  GameObject& wallet = Place(view, "Wallet", At(30, 30, 1020, 170));
  Panel(wallet, theme.panel);
  Icon(wallet, "CellIcon", "ui/icon_cell", At(30, 25, 120, 120));
  Counted<UserCellTextAutoUpdate>(wallet, "Cells", At(170, 16, 540, 84), theme, 68);
  Counted<UserCellPerSecTextAutoUpdate>(wallet, "PerSecond", At(172, 102, 540, 48), theme, 36).color = Dim(theme);
  Icon(wallet, "DiamondIcon", "ui/icon_diamond", At(730, 42, 86, 86), kDiamondColour);
  Counted<UserDiamondsTextAutoUpdate>(wallet, "Diamonds", At(830, 38, 170, 94), theme, 56, TextAnchor::MiddleLeft);
}

// Writes the DNA button and its upgrade sign straight into the screen but returns the bar, which
// the caller must store itself.
DNAProgressBar& BuildDnaBar(GameObject& view, GamePlayView& screen, const Theme& theme) {
  GameObject& row = Place(view, "Dna", At(30, 220, 1020, 100));
  GameObject& button = Place(row, "DnaButton", At(0, 0, 100, 100));
  Paint(button, theme.accent, "ui/circle");
  Icon(button, "Icon", "ui/icon_dna", Stretch(20));
  screen.dnaButton = &button.AddComponent<platform::Button>();
  // Reaches from 64 to 108 on a 100-unit button and starts 8 above it, so the star overlaps the
  // upper right corner. It stays hidden until something switches it on.
  GameObject& sign = Place(button, "UpgradeSign", At(64, -8, 44, 44));
  Icon(sign, "Star", "ui/icon_star", Stretch(), kCompletedColour);
  sign.SetActive(false);
  screen.dnaButtonUpgradeSign = &sign;

  GameObject& bar = Place(row, "Bar", At(120, 14, 900, 72));
  auto& dna = bar.AddComponent<DNAProgressBar>();
  // Placed first so that it lies behind the track and the fill. The negative inset makes it 8
  // units larger on each side, which leaves a glowing rim around the bar when it is switched on.
  GameObject& glow = Place(bar, "Glow", Stretch(-8));
  Paint(glow, kDnaColour.WithAlpha(0.45f)).raycastTarget = false;
  glow.SetActive(false);
  Paint(Place(bar, "Track", Stretch()), theme.track);
  // Fills from the left over the track: a fillAmount of 0.25 covers 225 of the bar's 900 units.
  platform::Image& fill = Paint(Place(bar, "Fill", Stretch()), kDnaColour);
  fill.type = platform::ImageType::Filled;
  fill.fillMethod = platform::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  dna.image = &fill;
  dna.glowImage = &glow;
  dna.text = &Label(bar, "Text", "", Stretch(), theme, 40, TextAnchor::MiddleCenter);
  dna.button = &bar.AddComponent<platform::Button>();
  return dna;
}

Speed2xButtonView& BuildSpeedButton(GameObject& view, const Theme& theme) {
  GameObject& object = Place(view, "Speed2x", At(kLeftColumn, 860, kSideButton, 190));
  Paint(object, theme.accent, "ui/button").type = platform::ImageType::Sliced;
  // Must be added before the description label, which takes its first text from this component's
  // defaultText.
  auto& speed = object.AddComponent<Speed2xButtonView>();
  speed.button = &object.AddComponent<platform::Button>();
  speed.title = &Label(object, "Title", "2X", At(0, 26, kSideButton, 70), theme, 60, TextAnchor::MiddleCenter);
  speed.desciption =
      &Label(object, "Description", speed.defaultText, At(6, 104, kSideButton - 12, 60), theme, 26,
             TextAnchor::MiddleCenter);
  // Hangs over the button's upper right corner, 8 units past the right edge (112 + 56 = 168
  // against 160) and 10 above the top.
  GameObject& advert = Place(object, "AdIcon", At(112, -10, 56, 56));
  Paint(advert, kCompletedColour, "ui/circle").raycastTarget = false;
  Icon(advert, "Icon", "ui/icon_speed", Stretch(10), theme.background);
  speed.adImage = &advert;
  return speed;
}

void BuildScreen(GameObject& root, const Theme& theme) {
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  auto& screen = root.AddComponent<GamePlayView>();
  GameObject& view = Place(root, "View", Stretch());
  view.AddComponent<UScreenBaseAnimation>();
  // The screen component sits on the root, while everything visible hangs under this child, so the
  // look can be hidden without switching off the component.
  screen.contextObject = &view;

  // Decoration: a press on it goes on to the body behind.
  screen.background = &Place(view, "Background", Stretch());
  Paint(*screen.background, theme.background).raycastTarget = false;
  // Centred across the canvas: 284 + 512 + 284 = 1080. It comes right after the background, so all
  // later parts are drawn over it.
  platform::Image& body = Icon(view, "Body", {}, At(284, 544, 512, 512));
  screen.bodyPicture = &body;

  BuildWallet(view, theme);
  screen.dNAProgressBar = &BuildDnaBar(view, screen, theme);
  screen.levelUpComponents = PlaceTemplate<LevelUpComponents>(view, LevelBarTemplate(theme), At(260, 340, 560, 110));

  // The side columns go down in steps of 190, a 160-unit button and a gap of 30: 480, 670, 860.
  screen.timeTravelButton = &SideButton(view, "TimeTravel", "ui/icon_time", 480, kLeftColumn, theme);
  screen.freeCellButtonView = &SideButton(view, "FreeCells", "ui/icon_gift", 670, kLeftColumn, theme);
  screen.speed2XComponenet = &BuildSpeedButton(view, theme);
  screen.storeButtonView = &SideButton(view, "Store", "ui/icon_store", 480, kRightColumn, theme);
  screen.modelSwitchButtonView = &SideButton(view, "ModelSelection", "ui/icon_person", 670, kRightColumn, theme);
  // Needs the button from the line before, since it turns that same object into the model button.
  screen.characterSelectionButton = &BuildModelButton(*screen.modelSwitchButtonView, theme);
  screen.settingButtonView = &SideButton(view, "Settings", "ui/icon_settings", 860, kRightColumn, theme);
  // The bubble at four fifths of its size, between the side buttons and the list's tray.
  screen.circleBonusComponents =
      PlaceTemplate<CircleBonusComponents>(view, BonusBubbleTemplate(theme), At(kRightColumn - 20, 998, 220, 280));
  // Shrinks the 220 by 280 placement to 176 by 224 as drawn. At full size its right edge would be
  // at 870 + 220 = 1090, past the 1080-wide canvas.
  screen.circleBonusComponents->transform().localScale = {0.8f, 0.8f, 1};

  platform::Button& multiplier = MakeButton(view, "Multiplier", "x1", At(kLeftColumn, 1120, 250, 100), theme);
  screen.cellAddMulButtonView = &multiplier;
  // Relies on MakeButton naming its text child "Label"; the result is used without a null test, so
  // a changed name would fail here.
  screen.cellAddMulTextView = multiplier.gameObject().Find("Label")->GetComponent<platform::Text>();
  screen.cellAddMulTextView->fontSize = 48;

  // The list's tray along the bottom, from under the multiplier to the edge.
  GameObject& tray = Place(view, "Tray", At(0, 1250, 1080, 700));
  // A plain rectangle: the edges of a sliced panel would be stretched, and so
  // resampled, along its whole length at every redraw.
  Paint(tray, theme.track).raycastTarget = false;
  // Stays empty here. Its 630 units hold four rows without scrolling (4 × 145 + 3 × 12 = 616); a
  // fifth would need 773.
  screen.elementsViewParent = &Place(view, "Elements", At(20, 1270, 1040, 630));
  screen.elementsViewTemplates = ElementListTemplates(theme);
  // Done last and on the view only: the root and its GamePlayView stay active and can switch the
  // view on when the screen is to be shown.
  view.SetActive(false);
}

}  // namespace

platform::Template GamePlayViewTemplate(const Theme& theme) {
  // Copies the theme for the later build. Each instantiation runs BuildScreen anew, so copies
  // share no objects.
  return {.name = "GamePlayView",
          .build = [theme](GameObject& root) { BuildScreen(root, theme); },
          .kind = platform::TransformKind::Rect};
}

// The name has to match the screenType in GamePlayViewRow, or a row naming this screen would not
// find its kind.
void RegisterGameScreenKinds() { platform::KindRegistry::Register<GamePlayView>("GamePlayView"); }

ScreenTemplateInfo GamePlayViewRow(const Theme& theme, GameObject& parent) {
  // Holds only a pointer to the parent, so the parent must outlive every use of the row.
  return {.screenType = "GamePlayView", .template_ = GamePlayViewTemplate(theme), .uiParent = &parent};
}

}  // namespace ui
