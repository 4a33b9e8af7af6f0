/*
 * Builds the gallery's second page as a scene whose content is made only when its build function
 * runs. That function sets up the canvas and the layers for screens and effects, then the
 * managers, and last the counters and buttons that use them. A click goes through a button's
 * handler to the screen manager, the popup factory or the effects, which show templates defined
 * here or installed by helpers. The counters work without buttons: a timer drives a ticker that
 * raises the game's static currency events, and the text components show what arrives. The audio
 * object is only passed by reference from page to page, so it must outlive both.
 */
#include "scenes/gallery_framework_page.h"

#include <string>

#include "config/config_manager.h"
#include "core/data/currency_dna_config_data.h"
#include "core/game/game_manager.h"
#include "core/game/user_data.h"
#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/sorting_override.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/ui_object.h"
#include "scenes/gallery_scene.h"
#include "ui/framework/base_behaviour.h"
#include "ui/framework/base_screen.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/effects_util.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/popup_without_interaction.h"
#include "ui/framework/slide_screen_animation.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/framework/user_cell_per_sec_text_auto_update.h"
#include "ui/framework/user_cell_text_auto_update.h"
#include "ui/framework/user_diamonds_text_auto_update.h"
#include "ui/framework/user_dna_text_auto_update.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::At;
using ui::Label;
using ui::MakeButton;
using ui::Paint;
using ui::Panel;
using ui::Place;
using ui::Stretch;

// A screen that slides in from the right over a dimmed page.
class GalleryScreen final : public BaseScreen {};

// The returned template holds its own copy of the theme, because the build function runs after
// this call has returned, when a screen is wanted. The screen component sits on the root while all
// that is visible hangs under Context, so hiding the context leaves the component in place.
platform::Template GalleryScreenTemplate(const ui::Theme& theme) {
  return {.name = "GalleryScreen", .build = [theme](GameObject& root) {
            platform::ApplyPlacement(*root.rectTransform(), Stretch());
            GameObject& context = Place(root, "Context", Stretch());
            // Hidden from the start, so that the screen does not flash up before its slide begins.
            context.SetActive(false);
            auto& slide = context.AddComponent<SlideScreenAnimation>();
            slide.tintImage = &Paint(Place(context, "Tint", Stretch()), {0, 0, 0, 0.5f});
            GameObject& panel = Place(context, "Panel", Stretch(120));
            Panel(panel, theme.panel);
            // Only the panel is the slide's target; the tint is its sibling and stays spread over
            // the page while the panel moves.
            slide.target = &panel;
            Label(panel, "Title", "A screen", At(60, 60, 720, 90), theme, 64, TextAnchor::UpperCenter);
            Label(panel, "Body", "It slid in over its tint and slides out when closed.", At(60, 200, 720, 200),
                  theme, ui::kBodySize, TextAnchor::UpperCenter);
            auto& screen = root.AddComponent<GalleryScreen>();
            screen.contextObject = &context;
            // The handler holds a Ref to the screen it closes. UIManagerExtension::HideAndDestroy
            // is used rather than a plain hide, so a later press of the Screen button cannot count
            // on this instance.
            MakeButton(panel, "Close", "Close", At(240, 440, 360, 120), theme)
                .onClick.Add(&screen, [own = Ref<GalleryScreen>(&screen)] { UIManagerExtension::HideAndDestroy(own.get()); });
          }};
}

// A popup that scales in and out over its tint; Close hides it, after
// which the factory destroys it.
platform::Template GalleryPopupTemplate(const ui::Theme& theme) {
  // The popup component goes on the root and the visible part under a separate child, which starts
  // inactive. PopupWithoutInteraction is given its parts through the fields below, so a new part
  // of the look must stay under that child to be hidden with it.
  return {.name = "GalleryPopup", .build = [theme](GameObject& root) {
            platform::ApplyPlacement(*root.rectTransform(), Stretch());
            root.AddComponent<platform::SortingOverride>().order = ui::kPopupSortingOrder;
            GameObject& shown = Place(root, "Root", Stretch());
            shown.SetActive(false);
            platform::Image& tint = Paint(Place(shown, "Tint", Stretch()), ui::kPopupTint);
            GameObject& panel = Place(shown, "Panel", {.sizeDelta = {820, 520}});
            Panel(panel, theme.panel);
            Label(panel, "Title", "A popup", At(60, 50, 700, 80), theme, 56, TextAnchor::UpperCenter);
            Label(panel, "Body", "It scales in with an overshoot and out again.", At(60, 160, 700, 160), theme,
                  ui::kBodySize, TextAnchor::UpperCenter);
            auto& popup = root.AddComponent<PopupWithoutInteraction>();
            popup.root = &shown;
            // The panel alone is the scaling target. The tint is its sibling, so it covers the
            // whole screen however small the panel is.
            popup.targetTransform = panel.rectTransform();
            popup.tint = &tint;
            popup.isHideUsingEscapeKey = true;
            MakeButton(panel, "Close", "Close", At(260, 360, 300, 120), theme)
                .onClick.Add(&popup, [own = Ref<PopupWithoutInteraction>(&popup)] { own->Hide(); });
          }};
}

// The made-up wallet the counters show: it grows every second.
class WalletTicker final : public platform::Component {
 public:
  // Makes up the next second's wallet and raises the two currency events with it. On the third
  // tick: 1234 * 3 * 3 = 11106 cells, 2468 * 3 = 7404 cells per second, 10 + 3 = 13 diamonds and 5
  // * 3 = 15 DNA. The rate is the slope of the total at that moment, so the two counters agree
  // with each other.
  void Tick() {
    ++seconds_;
    // The leading double makes the whole product floating point, so the square of the seconds
    // cannot overflow an int.
    const double cells = 1234.0 * seconds_ * seconds_;
    UserData data;
    data.totalCoin = MyCurrency::IdleCurrency(cells);
    // UserData carries each amount both as a value and as ready text; the two are set together
    // here, so a listener may read either one.
    data.totalCoinInText = data.totalCoin.ToStringInCurrency();
    data.cellPerSecond = MyCurrency::IdleCurrency(2468.0 * seconds_);
    data.cellPerSecondInText = data.cellPerSecond.ToStringInCurrency() + "/s";
    data.diamonds = 10 + seconds_;
    data.diamondsInText = std::to_string(data.diamonds);
    // The events are reached through static functions, so the ticker can raise them without
    // holding a GameManager.
    GameManager::onUserVirtualCurrencyUpdate().Invoke(data);
    dna_.dnaCurrentValue = MyCurrency::IdleCurrency(5.0 * seconds_);
    GameManager::onDNAUpdate().Invoke(dna_);
  }

 private:
  int seconds_ = 0;
  // Kept between ticks, unlike the UserData: only its current value is changed before the event
  // goes out.
  CurrencyDNAConfigData dna_;
};

// Makes four counter boxes and the timer that feeds them. Each box is 235 wide and starts 255
// after the one before it, which leaves gaps of 20 and ends the last at 765 + 235 = 1000, the
// width of the row.
void BuildCounters(GameObject& page, const ui::Theme& theme) {
  GameObject& row = Place(page, "Counters", At(40, 140, 1000, 110));
  auto counter = [&](const char* name, float x, const char* icon) -> platform::Text& {
    GameObject& box = Place(row, name, At(x, 0, 235, 110));
    Panel(box, theme.track);
    Paint(Place(box, "Icon", At(15, 25, 60, 60)), platform::Color::White(), icon).preserveAspect = true;
    // The dash stands in the box until the first currency event brings a value.
    return Label(box, "Text", "–", At(85, 0, 145, 110), theme, 34, TextAnchor::MiddleLeft);
  };
  platform::Text& cells = counter("Cells", 0, "ui/icon_cell");
  cells.gameObject().AddComponent<UserCellTextAutoUpdate>().textView = &cells;
  platform::Text& perSecond = counter("PerSecond", 255, "ui/icon_cell");
  perSecond.gameObject().AddComponent<UserCellPerSecTextAutoUpdate>().textView = &perSecond;
  platform::Text& diamonds = counter("Diamonds", 510, "ui/icon_diamond");
  diamonds.gameObject().AddComponent<UserDiamondsTextAutoUpdate>().textView = &diamonds;
  platform::Text& dna = counter("Dna", 765, "ui/icon_dna");
  dna.gameObject().AddComponent<UserDNATextAutoUpdate>().textView = &dna;
  // The timer and the ticker sit on the same row object, so they share its lifetime. The ticker
  // only moves when the timer's loop event calls Tick; it has no update of its own.
  auto& timer = row.AddComponent<BaseBehaviour>(1.0);
  auto& ticker = row.AddComponent<WalletTicker>();
  timer.loopEvent.Add(&ticker, [own = Ref<WalletTicker>(&ticker)] { own->Tick(); });
}

// Buttons in rows of four.
GameObject& ButtonRow(GameObject& page, const char* name, float top) {
  // The layout group sets both the place and the size of its children, which is why the buttons
  // put in a row are made with an empty placement.
  GameObject& row = Place(page, name, At(40, top, 1000, 120));
  auto& group = row.AddComponent<platform::HorizontalLayoutGroup>();
  group.spacing = 20;
  group.controlChildWidth = group.controlChildHeight = true;
  group.childForceExpandWidth = group.childForceExpandHeight = true;
  return row;
}

// Wires every button of the page. The handlers run long after this function has returned, so they
// hold Refs to the factory and the effects and test them before use: a click that finds its target
// gone does nothing.
void BuildButtons(GameObject& page, const ui::Theme& theme, platform::Audio& audio, PopupUIManager& popups,
                  UIEffects& effects) {
  const Ref<PopupUIManager> factory = &popups;
  const Ref<UIEffects> fx = &effects;
  // Built once and copied into the Popup button's handler, so each click works from the same
  // template.
  const platform::Template popupTemplate = GalleryPopupTemplate(theme);

  GameObject& dialogs = ButtonRow(page, "Dialogs", 300);
  MakeButton(dialogs, "Screen", "Screen", {}, theme).onClick.Add([] {
    // The screen is looked up by type at the click, not when the button is made, so closing and
    // destroying it does not leave a stale pointer here.
    UIManagerExtension::Display(UIManager::GetScreen<GalleryScreen>());
  });
  MakeButton(dialogs, "Popup", "Popup", {}, theme).onClick.Add([factory, popupTemplate] {
    if (!factory) return;
    // The type asked for must be the component that the template's build function adds to its
    // root. Build comes before Display, so the popup is prepared before it is shown.
    PopupWithoutInteraction* popup = factory->GetPopup<PopupWithoutInteraction>(popupTemplate);
    popup->Build();
    popup->Display();
  });
  MakeButton(dialogs, "Message", "Message", {}, theme).onClick.Add([factory] {
    if (factory) factory->ShowMessage("A message box: one button closes it.");
  });
  MakeButton(dialogs, "Question", "Question", {}, theme).onClick.Add([factory] {
    // Both answers are deliberately empty callbacks: the question only demonstrates the box.
    if (factory) factory->AskQuestion("A question: yes or no?", [] {}, [] {});
  });

  GameObject& feedback = ButtonRow(page, "Effects", 440);
  // The count lives in the handler itself, so it starts again when the page is rebuilt. It is
  // raised before the remainder is taken: the first click gives 1 % 4 + 1 = 2, and the numbers run
  // 2, 3, 4, 1.
  MakeButton(feedback, "Toast", "Toast", {}, theme).onClick.Add([fx, count = 0]() mutable {
    if (fx) fx->DisplayToastMessage("Toast number " + std::to_string(++count % 4 + 1));
  });
  platform::Button& floating = MakeButton(feedback, "Float", "Float", {}, theme);
  floating.onClick.Add([fx, button = Ref<platform::Button>(&floating)] {
    if (!fx || !button) return;
    // Read at the click, so the effects start where the button is then, and before the click
    // effect is started on that same button.
    const platform::Vec3 at = button->transform().position();
    EffectsUtil::ButtonClickEffect(button->gameObject(), {});
    fx->DoScoreFloatingEffectForText("+100", at);
    fx->DoZoomAndPumpEffectForImage(platform::SpriteSource::Current().Find("ui/icon_cell"), at, 1.5F, 1.0F);
  });
  platform::Button& coins = MakeButton(feedback, "Coins", "Coins", {}, theme);
  coins.onClick.Add([fx, button = Ref<platform::Button>(&coins)] {
    if (fx && button) fx->DoCoinSprentEffect(button->transform().position());
  });
  MakeButton(feedback, "Confetti", "Confetti", {}, theme).onClick.Add([fx] {
    if (!fx) return;
    fx->DisplayConfettiBottomCenter();
    fx->DisplayConfettiBottomBothCorner();
  });

  GameObject& pages = ButtonRow(page, "Pages", 1760);
  MakeButton(pages, "Widgets", "Widgets", {}, theme).onClick.Add([theme, &audio] {
    platform::Engine::Current().LoadSceneAsync(GalleryScene(theme, audio));
  });
  // Themes are told apart by name. The button's label names the theme it leads to, not the one on
  // show.
  const bool blue = theme.name == ui::Theme::Blue().name;
  MakeButton(pages, "Theme", blue ? "Brown" : "Blue", {}, theme).onClick.Add([blue, &audio] {
    platform::Engine::Current().LoadSceneAsync(FrameworkGalleryScene(ui::Theme::For(!blue), audio));
  });
}

}  // namespace

platform::Scene FrameworkGalleryScene(const ui::Theme& theme, platform::Audio& audio) {
  // The name registered here and the screenType in the manager's mapping below are the same text
  // for the same class; change them together.
  platform::KindRegistry::Register<GalleryScreen>("GalleryScreen");
  return {"gallery-framework", [theme, &audio] {
            // The shared configuration has to follow the theme of this page, and is set before any
            // object is built that might read it.
            ConfigManager::Instance().themeIsBlue = theme.name == ui::Theme::Blue().name;
            GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
            GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            Paint(Place(canvas, "Background", Stretch()), theme.background).raycastTarget = false;
            GameObject& page =
                Place(canvas, "Page",
                      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .sizeDelta = {1080, 1920}});
            Label(page, "Title", "UI framework (" + theme.name + ")", At(40, 30, 1000, 90), theme, 64,
                  TextAnchor::MiddleCenter);
            // Siblings made later are drawn over earlier ones, so screens cover the page and
            // effects cover the screens.
            GameObject& screens = Place(canvas, "Screens", Stretch());
            GameObject& effectsParent = Place(canvas, "Effects", Stretch());
            PopupUIManager& popups = ui::AddPopupFactory(canvas);

            // The managers stand outside the canvas. What they show is placed under the canvas
            // layers given as uiParent and targetParent.
            GameObject& managers = GameObject::Create("UI");
            auto& manager = managers.AddComponent<UIManager>();
            manager.templateMapping.push_back(
                {.screenType = "GalleryScreen", .template_ = GalleryScreenTemplate(theme), .uiParent = &screens});
            auto& effects = managers.AddComponent<UIEffects>();
            effects.targetParent = &effectsParent;
            ui::UseEffectTemplates(effects, theme);

            BuildCounters(page, theme);
            BuildButtons(page, theme, audio, popups, effects);
          }};
}
