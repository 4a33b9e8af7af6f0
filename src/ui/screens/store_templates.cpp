/*
 * Builds the object trees of the store and of the two time-travel popups, and hands their parts to
 * the view components that run them. Each template wraps a builder that adds the component to the
 * root, places the children and stores the buttons, texts and images in the component's fields.
 * Texts that carry amounts or prices stay empty here, for the views to fill. Each builder ends by
 * switching off the visible part, so a new copy stays unseen until it is opened. The Use functions
 * then hand the templates to the screen manager as a row and to the popup factory as theme pairs.
 */
#include "ui/screens/store_templates.h"

#include <string>

#include "platform/scene/kind_registry.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/slide_screen_animation.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/user_diamonds_text_auto_update.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/store_view.h"
#include "ui/screens/time_travel_view.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr float kWidth = 1080;
// Two cards of 480, at left 40 and 560, leave 40 at each edge and 40 between them in the width of
// 1080.
constexpr float kCardWidth = 480;
constexpr float kPackHeight = 340;
constexpr float kOfferWidth = 400;
constexpr float kOfferHeight = 480;
// The time icons of the offers, in offer order (the jumps grow).
constexpr const char* kJumpSprites[] = {"ui/icon_time_1", "ui/icon_time_2", "ui/icon_time_3", "ui/icon_time_4"};

// A button whose label is a price: the diamond before the amount.
platform::Button& PriceButton(GameObject& parent, const platform::RectPlacement& placement, const Theme& theme,
                              platform::Text** price) {
  // The label starts empty and goes back through `price`, so that the view can write the amount
  // later. The lookup below needs MakeButton to name its text child "Label".
  platform::Button& button = MakeButton(parent, "Buy", "", placement, theme);
  GameObject& face = button.gameObject();
  Icon(face, "Diamond", "ui/icon_diamond", At(40, 15, 60, 60), kDiamondColour);
  *price = face.Find("Label")->GetComponent<platform::Text>();
  (*price)->fontSize = 44;
  return button;
}

// [store] ------------------------------------------------------------------------

// An advert card: its icon with what the advert pays, its title and a
// WATCH AD button.
struct AdvertCardParts {
  // Both refer to objects inside the card, so they hold only while the card lives; BuildStore
  // moves them into the store's fields at once.
  platform::Button& watch;
  platform::Text& amount;
};

// Leaves the click to the caller, since the two adverts call different handlers, and the amount
// blank, since it comes from the config when the store opens.
AdvertCardParts AdvertCard(GameObject& view, std::string name, float left, std::string_view sprite, Color colour,
                           std::string title, const Theme& theme) {
  GameObject& card = Place(view, std::move(name), At(left, 290, kCardWidth, 380));
  Panel(card, theme.panel);
  Icon(card, "Icon", sprite, At(70, 40, 130, 130), colour);
  platform::Text& amount = Label(card, "Amount", "", At(215, 40, 250, 130), theme, 48, TextAnchor::MiddleLeft);
  Label(card, "Title", std::move(title), At(0, 190, kCardWidth, 60), theme, 40, TextAnchor::MiddleCenter);
  platform::Button& watch = MakeButton(card, "Watch", "WATCH AD", At(60, 270, 360, 90), theme);
  Icon(watch.gameObject(), "Play", "ui/icon_speed", At(24, 20, 50, 50), theme.background);
  return {watch, amount};
}

// Places pack card i and ties its parts to entry i of the store's items. StoreView::Init() later
// writes the three texts and binds the click, so nothing here knows a price. The index must be
// below StoreView::kPacks.
void BuildPack(GameObject& view, StoreView& store, std::size_t i, const Theme& theme) {
  // Even indices go to the left column and odd ones to the right, and i / 2 is the row. Index 3
  // lands at left 560, top 780 + 370 = 1150; the last row starts at 1520 and ends at 1860, inside
  // the height of 1920.
  const float left = i % 2 == 0 ? 40 : 560;
  const float top = 780 + static_cast<float>(i / 2) * (kPackHeight + 30);
  GameObject& card = Place(view, "Pack" + std::to_string(i + 1), At(left, top, kCardWidth, kPackHeight));
  Panel(card, theme.panel);
  // Taken by reference, so that the assignments below land in the store's own array and not in a
  // copy.
  CoinPackItem& item = store.coinPackItems[i];
  item.titleText = &Label(card, "Title", "", At(0, 16, kCardWidth, 56), theme, 38, TextAnchor::MiddleCenter);
  item.titleText->color = theme.text.WithAlpha(0.7f);
  Icon(card, "CellIcon", "ui/icon_cell", At(50, 90, 110, 110));
  item.descriptionText = &Label(card, "Cells", "", At(170, 90, 290, 110), theme, 64, TextAnchor::MiddleLeft);
  platform::Text* price = nullptr;
  item.button = &PriceButton(card, At(60, 226, 360, 90), theme, &price);
  item.priceText = price;
}

// The StoreView component sits on the root while all that is seen hangs under View, so switching
// View off hides the screen and leaves the component's own object active.
void BuildStore(GameObject& root, const Theme& theme) {
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  auto& store = root.AddComponent<StoreView>();
  GameObject& view = Place(root, "View", Stretch());
  // The slide moves the same object that the screen gets as its contextObject and that is switched
  // off at the end; all three must stay the one View.
  auto& slide = view.AddComponent<SlideScreenAnimation>();
  slide.target = &view;
  store.contextObject = &view;

  Paint(Place(view, "Background", Stretch()), theme.background);
  Label(view, "Title", "STORE", At(0, 40, kWidth, 110), theme, 72, TextAnchor::MiddleCenter);
  GameObject& close = Place(view, "Close", At(920, 40, 120, 120));
  Paint(close, theme.panel, "ui/circle");
  Icon(close, "Icon", "ui/icon_close", Stretch(32));
  store.closedButtonView = &close.AddComponent<platform::Button>();

  GameObject& held = Place(view, "Held", At(340, 170, 400, 90));
  Panel(held, theme.panel);
  Icon(held, "Diamond", "ui/icon_diamond", At(30, 12, 66, 66), kDiamondColour);
  platform::Text& heldText = Label(held, "Diamonds", "", At(110, 0, 270, 90), theme, 52, TextAnchor::MiddleLeft);
  // This text belongs to its own updater: StoreView has no field for it and does not write it.
  heldText.gameObject().AddComponent<UserDiamondsTextAutoUpdate>().textView = &heldText;

  const AdvertCardParts diamonds =
      AdvertCard(view, "FreeDiamonds", 40, "ui/icon_diamond", kDiamondColour, "FREE DIAMONDS", theme);
  // Bound once, when the copy is built, whereas the close and pack buttons are bound by StoreView
  // at opening. The capture refers to the component itself, not to a local of this function, so it
  // stays good after the builder returns.
  diamonds.watch.onClick.Add(&store, [&store] { store.OnFreeDiamondButtonClicked(); });
  store.freeDiamondButton = &diamonds.watch;
  store.freeDiamondText = &diamonds.amount;
  const AdvertCardParts jump =
      AdvertCard(view, "FreeTimeJump", 560, "ui/icon_time", Color::White(), "FREE TIME JUMP", theme);
  jump.watch.onClick.Add(&store, [&store] { store.OnFreeTimeTravelClicked(); });
  store.freeTimeTravelButton = &jump.watch;
  store.freeTimeTravelText = &jump.amount;

  Label(view, "Packs", "CELL PACKS", At(0, 700, kWidth, 70), theme, kHeadingSize, TextAnchor::MiddleCenter);
  for (std::size_t i = 0; i < StoreView::kPacks; ++i) BuildPack(view, store, i, theme);
  view.SetActive(false);
}

// [time travel] ------------------------------------------------------------------

std::vector<platform::Sprite> JumpSprites() {
  // Runs when a copy is built, not when its template is made, so the sprite source must be set by
  // then. The order of kJumpSprites is kept.
  std::vector<platform::Sprite> sprites;
  for (const char* name : kJumpSprites) sprites.push_back(platform::SpriteSource::Current().Find(name));
  return sprites;
}

// The popup's shown Root with its tint and its panel; the popup on `root`.
template <class Popup>
GameObject& PopupPanel(GameObject& root, Popup& popup, float width, float height, const Theme& theme) {
  // Root is the part the builders switch off, not the popup's own object. The popup's
  // targetTransform is the panel alone, so that it does not take in the full-size Root. Popup can
  // be a type with the fields tint, root and targetTransform.
  GameObject& shown = Place(root, "Root", Stretch());
  popup.tint = &PopupBackdrop(root, shown);
  GameObject& panel = Place(shown, "Panel", {.sizeDelta = {width, height}});
  Panel(panel, theme.panel);
  popup.root = &shown;
  popup.targetTransform = panel.rectTransform();
  return panel;
}

// An offer card: its icon at the top, its text, its button at the bottom.
struct OfferLook {
  // Width and height must equal the size in the placement given to Offer(), which works out the
  // positions inside the card from these two.
  float width;
  float height;
  float iconSize;
  float textSize;
  bool priced;  // the button shows a diamond before the price
};

TimeTravelItem Offer(GameObject& parent, std::string name, const platform::RectPlacement& placement,
                     const OfferLook& look, const Theme& theme) {
  GameObject& card = Place(parent, std::move(name), placement);
  Panel(card, theme.background);
  TimeTravelItem item;
  item.root = &card;
  item.image = &Icon(card, "Icon", "ui/icon_time_1", At((look.width - look.iconSize) / 2, 30, look.iconSize, look.iconSize));
  // The text fills what is left between icon and button. For a paid offer (height 480, icon 140)
  // the button starts at 360, and the text runs from 180 for 170 units to 350, 10 above it. The
  // free offer (900, 320) gives 780, and text from 360 to 770.
  const float buttonTop = look.height - 120;
  item.text = &Label(card, "Text", "", At(10, 40 + look.iconSize, look.width - 20, buttonTop - 50 - look.iconSize), theme,
                     look.textSize, TextAnchor::MiddleCenter);
  platform::Text* price = nullptr;
  item.button = &PriceButton(card, At((look.width - 320) / 2, buttonTop, 320, 90), theme, &price);
  // The diamond is hidden, not left out, and the label still goes into priceText, so a button
  // without a price can be captioned through the same field.
  if (!look.priced) item.button->gameObject().Find("Diamond")->SetActive(false);
  item.priceText = price;
  return item;
}

void BuildTimeTravel(GameObject& root, const Theme& theme) {
  auto& popup = root.AddComponent<TimeTravelView>();
  popup.isHideUsingEscapeKey = true;
  GameObject& panel = PopupPanel(root, popup, 880, 1200, theme);
  Label(panel, "Title", "TIME TRAVEL", At(0, 40, 880, 90), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  GameObject& close = Place(panel, "Close", At(770, 30, 90, 90));
  Paint(close, theme.background, "ui/circle");
  Icon(close, "Icon", "ui/icon_close", Stretch(24));
  popup.closedButtonView = &close.AddComponent<platform::Button>();
  popup.sprites = JumpSprites();

  // Paid and Free cover the same area of the panel, so they would overlap if both were on; a new
  // copy starts with Paid on and Free off.
  GameObject& paid = Place(panel, "Paid", Stretch());
  // Four offers, as many as kJumpSprites has icons, appended in order so that item i and sprite i
  // belong together. The tops are 160 and 670, and the second row ends at 1150 in the panel of
  // 1200.
  for (std::size_t i = 0; i < 4; ++i) {
    const float left = i % 2 == 0 ? 30 : 450;
    const float top = 160 + static_cast<float>(i / 2) * (kOfferHeight + 30);
    popup.timeTravelItems.push_back(
        Offer(paid, "Offer" + std::to_string(i + 1), At(left, top, kOfferWidth, kOfferHeight),
              {.width = kOfferWidth, .height = kOfferHeight, .iconSize = 140, .textSize = 32, .priced = true}, theme));
  }
  popup.paidTimeTravel = &paid;
  GameObject& free = Place(panel, "Free", Stretch());
  popup.freeTimeTravelForTutorial =
      Offer(free, "Offer", At(140, 200, 600, 900),
            {.width = 600, .height = 900, .iconSize = 320, .textSize = 48, .priced = false}, theme);
  popup.freeTimeTravel = &free;
  free.SetActive(false);
  root.GetComponent<TimeTravelView>()->root->SetActive(false);
}

void BuildTimeTraveled(GameObject& root, const Theme& theme) {
  auto& popup = root.AddComponent<TimeTraveledView>();
  popup.isHideUsingEscapeKey = false;  // it goes with OK, once the spin has shown the jump
  GameObject& panel = PopupPanel(root, popup, 860, 1040, theme);
  Label(panel, "Title", "TIME JUMP!", At(0, 40, 860, 90), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  popup.messageText = &Label(panel, "Message", "", At(0, 140, 860, 110), theme, kBodySize, TextAnchor::MiddleCenter);

  GameObject& spin = Place(panel, "Spin", At(280, 270, 300, 300));
  // The glow is decoration only, so it takes no pointer hits.
  Paint(Place(spin, "Glow", Stretch()), theme.accent.WithAlpha(0.35f), "ui/circle").raycastTarget = false;
  platform::Image& icon = Icon(spin, "Icon", "ui/icon_time", Stretch(50));
  // The rotation goes on the icon alone, while animationParent below is the whole Spin object with
  // its glow.
  popup.constantRotation = &icon.gameObject().AddComponent<SpinningImage>();
  popup.images = {&icon};
  popup.sprites = JumpSprites();
  popup.animationParent = &spin;
  // Up to speed in the first fifth, steady, then slowing to a stop.
  popup.curve = platform::AnimationCurve({{0, 0}, {0.2F, 720}, {0.7F, 720}, {1, 0}});

  // Makes one reward row and returns its text. Rows are 100 high, so tops of 610 and 730 leave 20
  // between them and end at 830, 50 above the buttons.
  const auto amount = [&](const char* name, const char* sprite, Color colour, float top) {
    GameObject& row = Place(panel, name, At(160, top, 540, 100));
    Panel(row, theme.background);
    Icon(row, "Icon", sprite, At(24, 10, 80, 80), colour);
    return &Label(row, "Amount", "", At(130, 0, 390, 100), theme, 56, TextAnchor::MiddleLeft);
  };
  popup.cellText = amount("Cells", "ui/icon_cell", Color::White(), 610);
  popup.dnaText = amount("Dna", "ui/icon_dna", kDnaColour, 730);

  GameObject& buttons = Place(panel, "Buttons", At(230, 880, 400, 120));
  popup.okButtonView = &MakeButton(buttons, "Ok", "OK", Stretch(), theme);
  popup.buttonParent = &buttons;
  // With the escape key off and this parent hidden, the popup offers no button to leave it until
  // Buttons is switched on.
  buttons.SetActive(false);
  popup.root->SetActive(false);
}

}  // namespace

platform::Template StoreViewTemplate(const Theme& theme) {
  // The lambda holds its own copy of the theme, so the caller's may be gone by the time a copy is
  // built.
  return {.name = "StoreView",
          .build = [theme](GameObject& root) { BuildStore(root, theme); },
          .kind = platform::TransformKind::Rect};
}

platform::Template TimeTravelTemplate(const Theme& theme) {
  return {.name = "TimeTravel",
          .build = [theme](GameObject& root) { BuildTimeTravel(root, theme); },
          .kind = platform::TransformKind::Rect};
}

platform::Template TimeTraveledTemplate(const Theme& theme) {
  return {.name = "TimeTraveled",
          .build = [theme](GameObject& root) { BuildTimeTraveled(root, theme); },
          .kind = platform::TransformKind::Rect};
}

void UseStoreScreens(UIManager& screens, const Theme& theme, GameObject& parent) {
  // The registered kind, the row's screenType and the template's name are all the string
  // "StoreView"; keep them alike when renaming.
  platform::KindRegistry::Register<StoreView>("StoreView");
  screens.templateMapping.push_back(
      {.screenType = "StoreView", .template_ = StoreViewTemplate(theme), .uiParent = &parent});
}

void UseTimeTravelPopupTemplates(PopupUIManager& factory) {
  // In both pairs 1 is blue and 2 is brown; keep that order the same for the two popups, or their
  // themes will differ.
  factory.timeTravelTemplate1 = TimeTravelTemplate(Theme::Blue());
  factory.timeTravelTemplate2 = TimeTravelTemplate(Theme::Brown());
  factory.timeTraveledTemplate1 = TimeTraveledTemplate(Theme::Blue());
  factory.timeTraveledTemplate2 = TimeTraveledTemplate(Theme::Brown());
}

}  // namespace ui
