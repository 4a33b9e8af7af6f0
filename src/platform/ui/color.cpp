/*
 * Reads a Color from text and writes one to a stream. ParseColor sends text that starts with '#'
 * to ParseHex, which decodes it digit by digit through HexDigit, and looks up other text in a
 * table of names after lowering its case. Bad input gives an empty optional, and the whole text
 * must match, so a stray space makes it fail.
 */
#include "platform/ui/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
  const bool shortForm = digits.size() == 3 || digits.size() == 4;
  const bool longForm = digits.size() == 6 || digits.size() == 8;
  if (!shortForm && !longForm) return std::nullopt;
  const std::size_t width = shortForm ? 1 : 2;
  // Alpha stays 1 when the text gives just three channels.
  std::array<float, 4> channels{1, 1, 1, 1};
  for (std::size_t i = 0; i * width < digits.size(); ++i) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const int d = HexDigit(digits[i * width + k]);
      if (d < 0) return std::nullopt;
      // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128, stored as about
      // 0.502.
      value = value * 16 + d;
    }
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is hexadecimal 88.
    if (shortForm) value *= 17;  // "F" means "FF"
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));

  static constexpr std::pair<std::string_view, Color> kNames[] = {
      {"black", {0, 0, 0, 1}},       {"blue", {0, 0, 1, 1}},
      {"clear", {0, 0, 0, 0}},       {"cyan", {0, 1, 1, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"green", {0, 1, 0, 1}},       {"magenta", {1, 0, 1, 1}},
      {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
      {"red", {1, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
  };
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for bytes outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, color] : kNames) {
    if (lower == name) return color;
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Color& color) {
  return os << "rgba(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ')';
}

}  // namespace platform
