#pragma once
// Colours of the UI: four floats from 0 to 1, straight (not premultiplied)
// alpha. Texts written in markup ("#00FF00", "red") are read by ParseColor.

#include <iosfwd>
#include <optional>
#include <string_view>

namespace platform {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, either case) or one of
// the common names (black, blue, cyan, gray, grey, green, magenta, orange,
// purple, red, white, yellow, clear); empty for anything else.
std::optional<Color> ParseColor(std::string_view text);

std::ostream& operator<<(std::ostream& os, const Color& color);

}  // namespace platform
