/*
 * Lays out the settings screen and its two popups in code and wraps each as a template: a name and
 * a build function that fills a given root. Building also stores each control in the matching
 * field of SettingView, PopupForSupportMail or SaveCodePopup, whose handlers work through those
 * fields. The build functions hold their own copy of the theme because they run after the function
 * that made them has returned. The popup templates travel inside SettingView, and UseSettingScreen
 * adds the screen's template to the manager.
 */
#include "ui/screens/settings_templates.h"

#include "core/game/save_code.h"
#include "platform/scene/kind_registry.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/u_screen_base_animation.h"
#include "ui/framework/ui_manager.h"
#include "ui/screens/popup_for_support_mail.h"
#include "ui/screens/save_code_popup.h"
#include "ui/screens/setting_view.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr float kLeft = 60;
constexpr float kWide = 960;
constexpr float kHalf = 465;
// Works out to 60 + 960 - 465 = 555. The left half ends at 525, so two half-width buttons have a
// gap of 30 and together fill the wide column.
constexpr float kRight = kLeft + kWide - kHalf;
constexpr float kRow = 120;
constexpr const char* kSwitchOn = "ui/toggle_on";
constexpr const char* kSwitchOff = "ui/toggle_off";
// The reset's warning colour, the same in both themes.
constexpr Color kDangerColour{0.78f, 0.26f, 0.24f, 1};

// A switch: its name on the left, the on/off picture on the right.
platform::Button& Switch(GameObject& parent, const char* name, const char* text, float left, float top,
                         platform::Ref<platform::Image>& picture, const Theme& theme) {
  GameObject& object = Place(parent, name, At(left, top, 300, kRow));
  Panel(object, theme.panel);
  Label(object, "Label", text, At(24, 0, 150, kRow), theme, kBodySize, TextAnchor::MiddleLeft);
  // The "on" picture is only a starting value; SettingView::Refresh replaces it with the one for
  // the stored setting.
  platform::Image& image = Paint(Place(object, "Switch", At(170, 22, 116, 64)), theme.accent, kSwitchOn);
  image.preserveAspect = true;
  // Keeps the picture from catching taps meant for the button on the object around it.
  image.raycastTarget = false;
  // Fills the caller's field, through which Refresh later finds the picture.
  picture = &image;
  return object.AddComponent<platform::Button>();
}

// A wide button with a name on the left and a value on the right.
platform::Button& ValueButton(GameObject& parent, const char* name, const char* text, float top,
                              platform::Ref<platform::Text>& value, const Theme& theme) {
  platform::Button& button = MakeButton(parent, name, "", At(kLeft, top, kWide, kRow), theme);
  GameObject& object = button.gameObject();
  // MakeButton's own label is hidden, as the separate name and value texts take its place. This
  // needs MakeButton to name that child "Label".
  object.Find("Label")->SetActive(false);
  Label(object, "Name", text, At(40, 0, 500, kRow), theme, kBodySize, TextAnchor::MiddleLeft);
  // The box ends at 440 + 480 = 920, which leaves the same margin of 40 on the right as the name
  // has on the left.
  value = &Label(object, "Value", "", At(440, 0, 480, kRow), theme, kBodySize, TextAnchor::MiddleRight);
  return button;
}

// SettingView finds the parts of a copy by the child names "Label" and "Mark" and by the Image and
// Button on its root. It skips what it can't find, so a renamed child would give an untitled or
// unmarked language with no error.
platform::Template LanguageButtonTemplate(const Theme& theme) {
  return {.name = "LanguageButton",
          .build =
              [theme](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), At(0, 0, 680, 110));
                Paint(root, theme.accent, "ui/panel").type = platform::ImageType::Sliced;
                // The list's layout group controls the height of its children, so the row states
                // its height here as well as in its placement.
                root.AddComponent<platform::LayoutElement>().preferredHeight = 110;
                Label(root, "Label", "", At(40, 0, 520, 110), theme, kBodySize, TextAnchor::MiddleLeft);
                GameObject& mark = Place(root, "Mark", At(590, 25, 60, 60));
                platform::Image& star = Paint(mark, Color::White(), "ui/icon_star");
                star.preserveAspect = true;
                star.raycastTarget = false;
                root.AddComponent<platform::Button>();
              },
          .kind = platform::TransformKind::Rect};
}

void BuildLanguagePopup(GameObject& view, SettingView& screen, const Theme& theme) {
  GameObject& popup = Place(view, "LanguagePopup", Stretch());
  Paint(Place(popup, "Tint", Stretch()), kPopupTint);
  GameObject& panel = Place(popup, "Panel", At(160, 420, 760, 1000));
  Panel(panel, theme.panel);
  Label(panel, "Title", "Language", At(0, 30, 760, 90), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  // The height of 660 holds five rows: 5 * 110 plus 4 gaps of 16 is 614, while six would need 740.
  GameObject& list = Place(panel, "List", At(40, 150, 680, 660));
  auto& group = list.AddComponent<platform::VerticalLayoutGroup>();
  group.spacing = 16;
  group.controlChildWidth = group.controlChildHeight = true;
  group.childForceExpandWidth = true;
  // OnLanguageChange opens nothing unless this parent, the button template and the popup are all
  // set.
  screen.languageButtonParent = &list;
  screen.languageButtonTemplate = LanguageButtonTemplate(theme);
  screen.buttonSpriteForLanguageSelection = {"ui/panel", "ui/button"};
  screen.languageCloseButton = &MakeButton(panel, "Close", "Close", At(230, 850, 300, 110), theme);
  screen.languagePopup = &popup;
  // Stays hidden until OnLanguageChange shows it.
  popup.SetActive(false);
}

void BuildScreen(GameObject& root, const Theme& theme) {
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  // The component sits on the root while all that is drawn sits under "View", so the view can be
  // hidden without switching off the object that holds SettingView.
  auto& screen = root.AddComponent<SettingView>();
  GameObject& view = Place(root, "View", Stretch());
  view.AddComponent<UScreenBaseAnimation>();
  screen.contextObject = &view;
  Paint(Place(view, "Background", Stretch()), theme.background);

  Label(view, "Title", "Settings", At(0, 60, 1080, 110), theme, 72, TextAnchor::MiddleCenter);
  GameObject& close = Place(view, "Close", At(910, 60, 110, 110));
  Paint(close, theme.accent, "ui/circle");
  platform::Image& cross = Paint(Place(close, "Icon", Stretch(28)), Color::White(), "ui/icon_close");
  cross.preserveAspect = true;
  cross.raycastTarget = false;
  screen.closedButtonView = &close.AddComponent<platform::Button>();

  GameObject& body = Place(view, "Body", At(0, 0, 1080, 1920));
  screen.soundButton = &Switch(body, "Sound", "Sound", kLeft, 230, screen.soundImage, theme);
  // Switches are 300 wide and start 330 apart, at 60, 390 and 720. The last ends at 1020, level
  // with the wide rows.
  screen.sfxButton = &Switch(body, "Music", "Music", kLeft + 330, 230, screen.musicImage, theme);
  screen.hapticButton = &Switch(body, "Vibration", "Vibrate", kLeft + 660, 230, screen.hapticImage, theme);
  screen.soundSprites = {kSwitchOn, kSwitchOff};
  screen.musicSprites = {kSwitchOn, kSwitchOff};
  // Reversed against the two pairs above, to match the index Refresh uses for haptics.
  screen.hapticSprites = {kSwitchOff, kSwitchOn};

  GameObject& spin = Place(body, "Spin", At(kLeft, 370, kWide, kRow));
  Panel(spin, theme.panel);
  Label(spin, "Label", "Spin speed", At(24, 0, 260, kRow), theme, kBodySize, TextAnchor::MiddleLeft);
  platform::Slider& slider = MakeSlider(spin, "Slider", At(300, 30, 620, 60), theme);
  slider.minValue = 0;
  // OnRotationSpeedChange stores the slider's value unchanged, so these limits are also the range
  // of rotationSpeedMul that a player can choose: 0 to 1.
  slider.maxValue = 1;
  screen.rotationSpeedSlider = &slider;

  // Rows normally step by 140, a row of 120 and a gap of 20. The step grows to 160 before Share,
  // 180 before Export and 200 before Reset, which sets those groups apart.
  screen.languageButton = &ValueButton(body, "Language", "Language", 510, screen.languageText, theme);
  screen.themeButton = &ValueButton(body, "Theme", "Theme", 650, screen.themeText, theme);

  screen.shareButton = &MakeButton(body, "Share", "Share", At(kLeft, 810, kHalf, kRow), theme);
  screen.rateButton = &MakeButton(body, "Rate", "Rate us", At(kRight, 810, kHalf, kRow), theme);
  screen.policyButon = &MakeButton(body, "Policy", "Privacy policy", At(kLeft, 950, kHalf, kRow), theme);
  screen.supportButton = &MakeButton(body, "Support", "Mail support", At(kRight, 950, kHalf, kRow), theme);
  screen.helpButton = &MakeButton(body, "Help", "Help", At(kLeft, 1090, kWide, kRow), theme);
  screen.exportButton = &MakeButton(body, "Export", "Export save", At(kLeft, 1270, kHalf, kRow), theme);
  screen.importButton = &MakeButton(body, "Import", "Import save", At(kRight, 1270, kHalf, kRow), theme);
  platform::Button& reset = MakeButton(body, "Reset", "Reset progress", At(kLeft, 1470, kWide, kRow), theme);
  // Relies on MakeButton putting the button's Image on the same object as the Button.
  reset.gameObject().GetComponent<platform::Image>()->color = kDangerColour;
  screen.resetButton = &reset;

  BuildLanguagePopup(view, screen, theme);
  // Only the templates are stored here; a popup is asked for when its button is pressed, and those
  // handlers first test that the template is set.
  screen.supportMailPopupTemplate = SupportMailPopupTemplate(theme);
  screen.saveCodePopupTemplate = SaveCodePopupTemplate(theme);
  // Hidden last, once every part is in place, so a freshly built screen doesn't show before it is
  // displayed.
  view.SetActive(false);
}

// The shown Root with its tint and a panel of the given size with a
// "Title" at its top; the panel, for the popup's own parts.
template <class Popup>
GameObject& LayPopup(GameObject& root, const Theme& theme, float width, float height) {
  GameObject& shown = Place(root, "Root", Stretch());
  // Popup must declare a title of its own, as both popups here do; the other fields set below come
  // with AbstractPopup. The component goes on the root, outside the part that is hidden.
  auto& popup = root.AddComponent<Popup>();
  popup.tint = &PopupBackdrop(root, shown);
  GameObject& panel = Place(shown, "Panel", {.sizeDelta = {width, height}});
  Panel(panel, theme.panel);
  popup.title = &Label(panel, "Title", "", At(0, 40, width, 90), theme, kHeadingSize * 1.3F, TextAnchor::MiddleCenter);
  popup.root = &shown;
  popup.targetTransform = panel.rectTransform();
  popup.isHideUsingEscapeKey = true;
  shown.SetActive(false);
  // Callers add their own controls to this panel and fetch the component from the root.
  return panel;
}

}  // namespace

platform::Template SettingViewTemplate(const Theme& theme) {
  return {.name = "SettingView",
          .build = [theme](GameObject& root) { BuildScreen(root, theme); },
          .kind = platform::TransformKind::Rect};
}

platform::Template SupportMailPopupTemplate(const Theme& theme) {
  return {.name = "SupportMail",
          .build =
              [theme](GameObject& root) {
                GameObject& panel = LayPopup<PopupForSupportMail>(root, theme, 900, 760);
                // LayPopup has just added this component to the root, so the lookup finds it.
                auto& popup = *root.GetComponent<PopupForSupportMail>();
                popup.inputFieldMessage = &MakeInputField(panel, "Message", "", At(50, 170, 800, 200), theme);
                popup.inputFieldMessage->characterLimit = 2000;
                popup.validationMessage =
                    &Label(panel, "Validation", "", At(50, 390, 800, 100), theme, kBodySize, TextAnchor::MiddleCenter);
                popup.validationMessage->color = kDangerColour;
                platform::Button& send = MakeButton(panel, "Send", "SEND", At(80, 560, 340, 120), theme);
                popup.sendButton = &send;
                // OnDisplayed writes the localized text through this pointer, replacing "SEND".
                popup.sendButtonLabel = send.gameObject().Find("Label")->GetComponent<platform::Text>();
                // Two buttons of 340 at 80 and 480 leave 60 between them and 80 at either side of
                // the 900 panel.
                popup.closeButton = &MakeButton(panel, "Close", "Close", At(480, 560, 340, 120), theme);
                popup.closeButton->gameObject().GetComponent<platform::Image>()->color = theme.track;
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template SaveCodePopupTemplate(const Theme& theme) {
  return {.name = "SaveCode",
          .build =
              [theme](GameObject& root) {
                GameObject& panel = LayPopup<SaveCodePopup>(root, theme, 900, 860);
                auto& popup = *root.GetComponent<SaveCodePopup>();
                popup.message =
                    &Label(panel, "Message", "", At(50, 160, 800, 300), theme, kBodySize, TextAnchor::MiddleCenter);
                platform::InputField& field =
                    MakeInputField(panel, "Code", "Tap here, then paste (Ctrl+V)", At(50, 480, 800, 110), theme);
                // The limit follows SaveCode::kMaxChars so that the field accepts a code of that
                // full length; a smaller number here would cut long codes.
                field.characterLimit = static_cast<int>(SaveCode::kMaxChars);
                // The code itself never shows: the message gives its start,
                // end and length.
                field.textComponent->gameObject().SetActive(false);
                popup.codeField = &field;
                popup.pasteButton = &MakeButton(panel, "Paste", "Paste", At(50, 640, 250, 120), theme);
                // Three buttons of 250 at 50, 325 and 600 leave gaps of 25, and the last ends 50
                // short of the panel's 900. Export mode hides the first two, so Close stays at the
                // right.
                popup.importButton = &MakeButton(panel, "Import", "Import", At(325, 640, 250, 120), theme);
                popup.closeButton = &MakeButton(panel, "Close", "Close", At(600, 640, 250, 120), theme);
                popup.closeButton->gameObject().GetComponent<platform::Image>()->color = theme.track;
              },
          .kind = platform::TransformKind::Rect};
}

void UseSettingScreen(UIManager& screenManager, const Theme& theme, GameObject& screens) {
  platform::KindRegistry::Register<SettingView>("SettingView");
  // Each call appends another entry, so this is meant to run once per manager. The screenType here
  // is the same name the kind is registered under above.
  screenManager.templateMapping.push_back(
      {.screenType = "SettingView", .template_ = SettingViewTemplate(theme), .uiParent = &screens});
}

}  // namespace ui
