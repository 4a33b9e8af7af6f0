/*
 * Turns a float into text by taking the shortest round-trip digits from std::to_chars and laying
 * them out again, as plain digits or with an exponent. NaN, the infinities and zero are answered
 * first, so the layout steps meet only finite, non-zero values.
 */
#include "core/numbers/float_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace MyCurrency {

std::string ShortestFloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // -0 equals 0, so it loses its sign here.
  if (value == 0) return "0";
  // The shortest round-trip digits, as d.ddde±x.
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::scientific);
  (void)error;  // 32 characters always hold a float
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // atoi accepts the '+' of "e+05", which std::from_chars would refuse.
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    // 0.0015 has digits 15 and exponent -3, so two zeros go before the digits.
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    // 1500 has digits 15 and whole 4, so two zeros follow; 12.5 has digits 125 and whole 2, so the
    // point falls after 12.
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return out;
}

}  // namespace MyCurrency
