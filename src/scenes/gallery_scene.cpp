/*
 * Builds the gallery's first page: one scene function runs a series of builders, each filling its
 * own band of a fixed 1080 by 1920 page. The popup is built first, because the header's button
 * needs a reference to it, and it animates itself through the shared tween runner. The sections
 * are otherwise independent and mostly static; only the header, the slider and the input field
 * react to the user. Changing the theme or the page does not alter existing objects but loads a
 * newly built scene. The audio object is held by reference in the handlers, so it must outlive the
 * scene.
 */
#include "scenes/gallery_scene.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/sorting_override.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_object.h"
#include "scenes/gallery_framework_page.h"
#include "ui/framework/ui_look.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::RectPlacement;
using platform::Text;
using platform::TextAnchor;
using platform::Vec2;

using ui::At;
using ui::Label;
using ui::MakeButton;
using ui::Paint;
using ui::Panel;
using ui::Place;
using ui::Stretch;
constexpr float kHeading = ui::kHeadingSize;
constexpr float kBody = ui::kBodySize;

// The popup: a dimmed screen and a panel above everything else. It is made
// first in the tree so that only its sorting override puts it on top. The
// panel scales in with an overshoot and out with a run-up while the whole
// popup fades, on unscaled time as menus do.
class GalleryPopup : public platform::Component {
 public:
  static constexpr double kInSeconds = 0.3;
  static constexpr double kOutSeconds = 0.2;

  platform::Ref<GameObject> panel;
  platform::Ref<platform::CanvasGroup> group;

  // Activates the popup first, since Close leaves it inactive. The panel always starts again from
  // zero scale, while the fade has no starting value set and carries on from the present alpha,
  // for instance when Open interrupts a closing popup.
  void Open() {
    gameObject().SetActive(true);
    Animate(platform::Vec3::One(), 1, kInSeconds, platform::EaseType::easeOutBack).SetFrom(platform::Vec3{});
  }
  void Close() {
    // The popup stays active until the scale tween completes, otherwise the closing animation
    // would not be seen. The callback holds a Ref and tests it, as the popup may be gone by then,
    // for example after a change of scene.
    Animate({}, 0, kOutSeconds, platform::EaseType::easeInBack).OnComplete([popup = platform::Ref<GalleryPopup>(this)] {
      if (popup) {
        popup->gameObject().SetActive(false);
      }
    });
  }

 protected:
  // The popup opens by itself when the scene starts, without a press of the Popup button.
  void Start() override { Open(); }

 private:
  // The panel's scale tween (the fade runs beside it).
  platform::Tween Animate(platform::Vec3 scale, float alpha, double seconds, platform::EaseType ease) {
    platform::TweenRunner& tweens = platform::Tweens();
    // Old tweens on both targets are cancelled first, so that an Open during a Close, or the
    // reverse, does not leave two tweens pulling the same value in opposite directions.
    tweens.Cancel(*panel);
    tweens.Cancel(group->gameObject());
    tweens.Alpha(*group, alpha, seconds).SetUnscaledTime();
    // The scale tween is the one returned, so a start value or a completion set by the caller
    // applies to it alone. Both tweens last equally long, so the fade is due to end with it.
    return tweens.Scale(*panel, scale, seconds).SetEase(ease).SetUnscaledTime();
  }
};

// Builds the popup tree and hands its component back through `popupOut`, which the caller passes
// on to the header.
void BuildPopup(GameObject& canvas, const ui::Theme& theme, GalleryPopup*& popupOut) {
  GameObject& popup = Place(canvas, "Popup", Stretch());
  auto& sorting = popup.AddComponent<platform::SortingOverride>();
  sorting.order = 10;
  auto& group = popup.AddComponent<platform::CanvasGroup>();
  // Alpha zero here and scale zero on the panel below match the state from which Open animates, so
  // nothing shows before it starts.
  group.alpha = 0;
  // The dim layer is a sibling of the panel: it fades with the group but is not scaled, and so
  // covers the screen throughout.
  Paint(Place(popup, "Dim", Stretch()), Color{0, 0, 0, 0.6f});

  GameObject& panel = Place(popup, "Panel", {.sizeDelta = {820, 640}});
  panel.transform().localScale = {};
  Panel(panel, theme.panel);
  Label(panel, "Title", "A popup", At(60, 50, 700, 80), theme, 56, TextAnchor::UpperCenter);
  Label(panel, "Body",
        "It scales in with an overshoot and out again. Below it, nothing can be pressed until it closes.",
        At(60, 160, 700, 240), theme, kBody, TextAnchor::UpperCenter);
  platform::Button& close = MakeButton(panel, "Close", "Close", At(260, 460, 300, 120), theme);

  auto& component = popup.AddComponent<GalleryPopup>();
  // Both Refs must be set before the component starts, because Start opens the popup and Animate
  // dereferences them without a test.
  component.panel = &panel;
  component.group = &group;
  close.onClick.Add(&component, [popup = platform::Ref<GalleryPopup>(component)] { popup->Close(); });
  popupOut = &component;
}

// Builds the title and a row of five buttons. The layout group places and sizes the buttons, so
// they are made with empty placements, and the order of the calls is their order in the row.
void BuildHeader(GameObject& page, const ui::Theme& theme, platform::Audio& audio, GalleryPopup& popup) {
  Label(page, "Title", "Widget gallery (" + theme.name + ")", At(40, 30, 1000, 90), theme, 64,
        TextAnchor::MiddleCenter);

  GameObject& row = Place(page, "Buttons", At(40, 140, 1000, 120));
  auto& group = row.AddComponent<platform::HorizontalLayoutGroup>();
  group.spacing = 20;
  group.controlChildWidth = group.controlChildHeight = true;
  group.childForceExpandWidth = group.childForceExpandHeight = true;

  platform::Button& open = MakeButton(row, "Popup", "Popup", {}, theme);
  open.onClick.Add(&open, [popup = platform::Ref<GalleryPopup>(popup)] { popup->Open(); });

  const bool blue = theme.name == ui::Theme::Blue().name;
  platform::Button& swap = MakeButton(row, "Theme", blue ? "Brown" : "Blue", {}, theme);
  // The theme is swapped by loading this same scene with the other one, so the click count, the
  // typed name and the popup all start afresh.
  swap.onClick.Add(&swap, [blue, &audio] {
    platform::Engine::Current().LoadSceneAsync(
        GalleryScene(blue ? ui::Theme::Brown() : ui::Theme::Blue(), audio));
  });

  platform::Button& counter = MakeButton(row, "Clicks", "Clicks: 0", {}, theme);
  // Relies on MakeButton putting its text in a child called Label. The text is looked up once here
  // and the handler keeps the Ref.
  platform::Ref<Text> counterLabel = counter.gameObject().Find("Label")->GetComponent<Text>();
  // The count is the handler's own state, hence `mutable`. It is raised before it is shown, so the
  // first click reads "Clicks: 1".
  counter.onClick.Add(
      &counter, [counterLabel, clicks = 0]() mutable { counterLabel->text = "Clicks: " + std::to_string(++clicks); });

  MakeButton(row, "Framework", "Next", {}, theme).onClick.Add([theme, &audio] {
    platform::Engine::Current().LoadSceneAsync(FrameworkGalleryScene(theme, audio));
  });

  platform::Button& disabled = MakeButton(row, "Disabled", "Disabled", {}, theme);
  disabled.interactable = false;
  disabled.GetComponent<Image>()->color = theme.track;
}

void BuildImages(GameObject& page, const ui::Theme& theme) {
  Label(page, "ImagesHeading", "Images: colour, aspect kept, nine-slice", At(40, 290, 1000, 50), theme, kHeading);
  GameObject& row = Place(page, "Images", At(40, 350, 1000, 200));
  Paint(Place(row, "Colour", At(0, 0, 200, 200)), theme.accent);
  GameObject& framed = Place(row, "AspectFrame", At(240, 0, 320, 200));
  Paint(framed, theme.track);
  // The frame is 320 by 200. With its aspect kept, a square sprite could be at most 200 by 200 in
  // it, leaving 120 of the width to show the track colour behind.
  Paint(Place(framed, "Aspect", Stretch()), Color::White(), "ui/icon_cell").preserveAspect = true;
  Panel(Place(row, "Sliced", At(600, 0, 400, 200)), theme.panel);
}

void BuildFills(GameObject& page, const ui::Theme& theme) {
  Label(page, "FillsHeading", "Fills: horizontal, vertical, radial", At(40, 580, 1000, 50), theme, kHeading);
  GameObject& row = Place(page, "Fills", At(40, 640, 1000, 200));
  // Makes a track and, stretched over it, a filled image with the same sprite, so that the
  // unfilled part shows the track in the same shape. The amount is a fraction of the whole: 0.5 of
  // a width of 440 is 220, 0.75 of a height of 200 is 150, and 0.3 of a full turn is 108 degrees.
  auto fill = [&](std::string name, const RectPlacement& placement, platform::FillMethod method, float amount,
                  std::string_view sprite) {
    GameObject& track = Place(row, name + "Track", placement);
    Paint(track, theme.track, sprite);
    // The name may be moved from here because the track's name has already been made from it.
    Image& image = Paint(Place(track, std::move(name), Stretch()), theme.accent, sprite);
    image.type = platform::ImageType::Filled;
    image.fillMethod = method;
    image.fillAmount = amount;
  };
  fill("HalfFill", At(0, 70, 440, 60), platform::FillMethod::Horizontal, 0.5f, {});
  fill("VerticalFill", At(500, 0, 80, 200), platform::FillMethod::Vertical, 0.75f, {});
  fill("RadialFill", At(660, 0, 200, 200), platform::FillMethod::Radial360, 0.3f, "ui/icon_cell");
}

void BuildTexts(GameObject& page, const ui::Theme& theme) {
  Label(page, "TextsHeading", "Texts", At(40, 870, 1000, 50), theme, kHeading);
  GameObject& texts = Place(page, "Texts", At(40, 930, 1000, 440));
  Label(texts, "Rich",
        "<color=#ffcc33>Gold</color>, <size=150%>large</size> and <color=#7fdf7f>green <size=28>small</size></color>",
        At(0, 0, 1000, 70), theme);
  // The two arrays run in parallel: the name at an index is both the object's name and the text
  // shown for the anchor at that index.
  const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
  const char* names[] = {"UpperLeft", "MiddleCenter", "LowerRight"};
  for (int i = 0; i < 3; ++i) {
    // Boxes of 320 set 340 apart start at 0, 340 and 680, so the last ends at 1000, the width of
    // the section.
    GameObject& box = Place(texts, std::string(names[i]) + "Box", At(static_cast<float>(i) * 340, 80, 320, 150));
    Paint(box, theme.track);
    Label(box, names[i], names[i], Stretch(10), theme, 32, anchors[i]);
  }
  Label(texts, "Paragraph",
        "A long text wraps at spaces to fit its rectangle, line after line, and keeps its alignment on every line.",
        At(0, 240, 1000, 130), theme);
  Label(texts, "Chinese", "细胞 Cells 每个元素一格一格地填满", At(0, 375, 1000, 60), theme);
}

void BuildControls(GameObject& page, const ui::Theme& theme, platform::Audio& audio) {
  Label(page, "ControlsHeading", "Slider (global volume) and input field", At(40, 1390, 1000, 50), theme, kHeading);
  GameObject& row = Place(page, "Controls", At(40, 1450, 1000, 90));

  auto& slider = ui::MakeSlider(row, "Volume", At(0, 15, 460, 60), theme);
  // The slider takes over the present volume without raising its event. Only a later change of the
  // slider writes to the audio, so building the page leaves the volume as it was.
  slider.SetValueWithoutNotify(audio.GlobalVolume());
  slider.onValueChanged.Add(&slider, [&audio](float volume) { audio.SetGlobalVolume(volume); });

  ui::MakeInputField(row, "Name", "Type a name", At(520, 0, 480, 90), theme, kBody).characterLimit = 24;
}

void BuildGroups(GameObject& page, const ui::Theme& theme) {
  Label(page, "GroupsHeading", "Group alpha, turned and scaled, clipped list", At(40, 1560, 1000, 50), theme, kHeading);
  GameObject& row = Place(page, "Groups", At(40, 1620, 1000, 280));

  GameObject& faded = Place(row, "HalfAlpha", At(0, 0, 300, 280));
  // The alpha belongs to the group, so it fades the panel and its label together without touching
  // their own colours.
  faded.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  Panel(faded, theme.accent);
  Label(faded, "Label", "Half alpha", Stretch(20), theme, kBody, TextAnchor::MiddleCenter);

  // The position (450, -140) is halfway between the faded panel's right edge at 300 and the list's
  // left edge at 600, and at half the row's height of 280. Scaled by 0.8, the 260 by 140 panel
  // becomes 208 by 112, which leaves room for its corners when it is turned by 15 degrees.
  GameObject& turned =
      Place(row, "Turned",
            {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {450, -140}, .sizeDelta = {260, 140}});
  turned.transform().SetLocalEulerAngles({0, 0, 15});
  turned.transform().localScale = {0.8f, 0.8f, 1};
  Panel(turned, theme.panel);
  Label(turned, "Label", "Turned", Stretch(10), theme, 44, TextAnchor::MiddleCenter);

  GameObject& list = Place(row, "List", At(600, 0, 400, 280));
  Paint(list, theme.track);
  // Clips the rows to the list's 280 units of height; without it the long content would run on
  // over the rest of the page.
  list.AddComponent<platform::RectMask>();
  // Anchored along the list's top edge with its pivot there too, so the content takes the list's
  // width and grows downwards. Its height starts at zero and is left to the fitter below.
  GameObject& content =
      Place(list, "Content", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 0}});
  auto& group = content.AddComponent<platform::VerticalLayoutGroup>();
  group.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
  group.spacing = 8;
  group.controlChildWidth = group.controlChildHeight = true;
  group.childForceExpandWidth = true;
  // The fitter takes its height from the layout group: 12 rows of 64, 11 gaps of 8 and a padding
  // of 10 at top and bottom make 768 + 88 + 20 = 876. The list shows 280 of that, so 596 are
  // reached by scrolling.
  content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
  for (int i = 1; i <= 12; ++i) {
    GameObject& rowObject = Place(content, "Row " + std::to_string(i), {});
    Panel(rowObject, theme.panel);
    // The rows have no size of their own from their empty placement; this preferred height is what
    // the group gives each one and what the fitter adds up.
    rowObject.AddComponent<platform::LayoutElement>().preferredHeight = 64;
    Label(rowObject, "Label", "Row " + std::to_string(i), Stretch(12), theme, 32, TextAnchor::MiddleLeft);
  }
  auto& scroll = list.AddComponent<platform::ScrollRect>();
  scroll.content = content.rectTransform();
}

}  // namespace

// Returns the scene without building anything yet. The build function keeps a copy of the theme,
// so the caller's may go, but only a reference to the audio.
platform::Scene GalleryScene(const ui::Theme& theme, platform::Audio& audio) {
  return {"gallery", [theme, &audio] {
            GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
            GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            Paint(Place(canvas, "Background", Stretch()), theme.background).raycastTarget = false;
            // Filled in by BuildPopup and dereferenced for BuildHeader, so the popup must be built
            // before the header.
            GalleryPopup* popup = nullptr;
            BuildPopup(canvas, theme, popup);
            // The page keeps the reference size, centred at the top of any screen.
            GameObject& page =
                Place(canvas, "Page",
                      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .sizeDelta = {1080, 1920}});
            BuildHeader(page, theme, audio, *popup);
            BuildImages(page, theme);
            BuildFills(page, theme);
            BuildTexts(page, theme);
            BuildControls(page, theme, audio);
            BuildGroups(page, theme);
          }};
}
