/*
 * Builds UI objects in code from a theme's colours and a rectangle. The larger builders are made
 * of the smaller ones: Place creates the child object, Paint or Panel gives it an image, Label
 * adds text, and the control component is then added and connected to those parts. The functions
 * keep no state, and the references they return are to components that belong to the scene
 * objects.
 */
#include "ui/framework/ui_look.h"

#include "platform/ui/sprite_source.h"
#include "platform/ui/ui_object.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::RectPlacement;

Theme Theme::Blue() {
  return {.name = "blue",
          .background = {0.06f, 0.16f, 0.29f, 1},
          .panel = {0.12f, 0.31f, 0.54f, 1},
          .accent = {0.25f, 0.66f, 0.96f, 1},
          .track = {0.17f, 0.24f, 0.35f, 1},
          .text = Color::White()};
}

Theme Theme::Brown() {
  return {.name = "brown",
          .background = {0.23f, 0.14f, 0.08f, 1},
          .panel = {0.48f, 0.29f, 0.16f, 1},
          .accent = {0.88f, 0.63f, 0.38f, 1},
          .track = {0.33f, 0.24f, 0.18f, 1},
          .text = {1, 0.95f, 0.88f, 1}};
}

// Anchors and pivot all sit in the upper left corner, where y grows upwards, hence the minus:
// At(20, 30, 200, 50) has its corner at (20, -30), 30 below the parent's top.
RectPlacement At(float x, float top, float width, float height) {
  return {.anchorMin = {0, 1},
          .anchorMax = {0, 1},
          .pivot = {0, 1},
          .anchoredPosition = {x, -top},
          .sizeDelta = {width, height}};
}

// With anchors on the parent's corners, sizeDelta is the difference from the parent's size.
// Stretch(20) gives -40 on both axes, so a 400 by 100 parent yields 360 by 60.
RectPlacement Stretch(float inset) {
  return {.anchorMin = {0, 0},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 0.5f},
          .anchoredPosition = {},
          .sizeDelta = {-2 * inset, -2 * inset}};
}

GameObject& Place(GameObject& parent, std::string name, const RectPlacement& placement) {
  return platform::CreateUiObject(parent, std::move(name), placement);
}

platform::Image& Paint(GameObject& object, Color colour, std::string_view sprite) {
  platform::Image& image = object.AddComponent<platform::Image>();
  image.color = colour;
  if (!sprite.empty()) image.sprite = platform::SpriteSource::Current().Find(sprite);
  return image;
}

platform::Image& Panel(GameObject& object, Color colour) {
  platform::Image& image = Paint(object, colour, "ui/panel");
  // Slicing keeps the sprite's corners undistorted whatever size the panel is given.
  image.type = platform::ImageType::Sliced;
  return image;
}

platform::Text& Label(GameObject& parent, std::string name, std::string text, const RectPlacement& placement,
                      const Theme& theme, float size, platform::TextAnchor alignment) {
  platform::Text& label = Place(parent, std::move(name), placement).AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = theme.text;
  label.alignment = alignment;
  // Text takes no presses, so a press on a button's caption reaches the button beneath it.
  label.raycastTarget = false;
  return label;
}

platform::Button& MakeButton(GameObject& parent, std::string name, std::string text, const RectPlacement& placement,
                             const Theme& theme) {
  GameObject& object = Place(parent, std::move(name), placement);
  platform::Image& face = Paint(object, theme.accent, "ui/button");
  face.type = platform::ImageType::Sliced;
  Label(object, "Label", std::move(text), Stretch(), theme, kBodySize, platform::TextAnchor::MiddleCenter);
  return object.AddComponent<platform::Button>();
}

platform::Slider& MakeSlider(GameObject& parent, std::string name, const RectPlacement& placement,
                             const Theme& theme) {
  GameObject& object = Place(parent, std::move(name), placement);
  // Both vertical anchors are at the middle, so the band's height is sizeDelta alone: 16, whatever
  // the slider's height.
  const RectPlacement band{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .sizeDelta = {0, 16}};
  Paint(Place(object, "Background", band), theme.track);
  GameObject& fill = Place(Place(object, "Fill Area", band), "Fill", Stretch());
  Paint(fill, theme.accent).raycastTarget = false;
  // Narrower than the slider by the knob's width of 60, to leave the knob room at the ends: a
  // slider 400 wide has an area of 340.
  GameObject& handleArea =
      Place(object, "Handle Slide Area", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-60, 0}});
  GameObject& handle = Place(handleArea, "Handle", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .sizeDelta = {60, 0}});
  Paint(handle, Color::White(), "ui/knob");
  auto& slider = object.AddComponent<platform::Slider>();
  slider.fillRect = fill.rectTransform();
  slider.handleRect = handle.rectTransform();
  return slider;
}

platform::InputField& MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                                     const RectPlacement& placement, const Theme& theme, float size) {
  GameObject& field = Place(parent, std::move(name), placement);
  Panel(field, theme.track);
  auto& input = field.AddComponent<platform::InputField>();
  input.textComponent = &Label(field, "Text", "", Stretch(20), theme, size, platform::TextAnchor::MiddleLeft);
  // Same rectangle, size and alignment as the text, so the hint stands exactly where typing will
  // appear.
  platform::Text& hint =
      Label(field, "Placeholder", std::move(placeholder), Stretch(20), theme, size, platform::TextAnchor::MiddleLeft);
  hint.color = theme.text.WithAlpha(0.5f);
  input.placeholder = &hint;
  return input;
}

}  // namespace ui
