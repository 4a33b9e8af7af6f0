#pragma once
// The look every screen and dialog is built with: the blue and the brown
// theme's colours, and small builders for UI objects as a level editor would
// place them (rectangles from the parent's upper left corner, panels,
// labels, buttons).

#include <string>
#include <string_view>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ui {

struct Theme {
  std::string name;
  platform::Color background;
  platform::Color panel;
  platform::Color accent;
  platform::Color track;  // the empty part of bars
  platform::Color text;

  static Theme Blue();
  static Theme Brown();
  static Theme For(bool blue) { return blue ? Blue() : Brown(); }
};

inline constexpr float kHeadingSize = 44;
inline constexpr float kBodySize = 36;

// A rectangle placed from the parent's upper left corner: x right, top down.
platform::RectPlacement At(float x, float top, float width, float height);
// The whole parent, less an inset on every side.
platform::RectPlacement Stretch(float inset = 0);

platform::GameObject& Place(platform::GameObject& parent, std::string name, const platform::RectPlacement& placement);
// An image of one colour, or of a sprite of the built-in art tinted by it.
platform::Image& Paint(platform::GameObject& object, platform::Color colour, std::string_view sprite = {});
// A rounded, nine-sliced panel.
platform::Image& Panel(platform::GameObject& object, platform::Color colour);
platform::Text& Label(platform::GameObject& parent, std::string name, std::string text,
                      const platform::RectPlacement& placement, const Theme& theme, float size = kBodySize,
                      platform::TextAnchor alignment = platform::TextAnchor::UpperLeft);
// A rounded button in the theme's accent with a centred label "Label".
platform::Button& MakeButton(platform::GameObject& parent, std::string name, std::string text,
                             const platform::RectPlacement& placement, const Theme& theme);

// A horizontal slider: a track, the fill in the accent, a knob to drag.
platform::Slider& MakeSlider(platform::GameObject& parent, std::string name, const platform::RectPlacement& placement,
                             const Theme& theme);
// A one-line text field on a panel of the track colour, with its "Text" and
// its dimmed "Placeholder".
platform::InputField& MakeInputField(platform::GameObject& parent, std::string name, std::string placeholder,
                                     const platform::RectPlacement& placement, const Theme& theme,
                                     float size = kBodySize);

}  // namespace ui
