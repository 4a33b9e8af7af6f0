#include "core/numbers/number_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace MyCurrency {
namespace {

struct Pattern {
  std::string prefix;
  std::string suffix;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
};

bool IsNumberChar(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

// Literal text with backslash escapes resolved.
std::string Literal(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

Pattern Parse(std::string_view text) {
  Pattern pattern;
  std::size_t begin = 0;
  while (begin < text.size() && !IsNumberChar(text[begin])) begin += text[begin] == '\\' ? 2 : 1;
  begin = std::min(begin, text.size());
  std::size_t end = begin;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  pattern.prefix = Literal(text.substr(0, begin));
  pattern.suffix = Literal(text.substr(end));

  bool afterPoint = false;
  for (char c : text.substr(begin, end - begin)) {
    if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) pattern.grouping = true;
    } else if (afterPoint) {
      ++pattern.maxDecimals;
      if (c == '0') pattern.minDecimals = pattern.maxDecimals;
    } else if (c == '0') {
      ++pattern.minInteger;
    }
  }
  return pattern;
}

// |number| × 10^decimals rounded half away from zero, as a digit string.
std::string ScaledDigits(const DecimalDigits& number, int decimals) {
  const int keep = number.point + decimals;
  if (number.digits.empty() || keep < 0) return "0";
  std::string scaled = number.digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, number.digits.size())));
  scaled.resize(static_cast<std::size_t>(keep), '0');
  const bool roundUp = keep < static_cast<int>(number.digits.size()) && number.digits[keep] >= '5';
  if (roundUp) {
    int i = static_cast<int>(scaled.size()) - 1;
    for (; i >= 0 && scaled[i] == '9'; --i) scaled[i] = '0';
    if (i < 0) scaled.insert(scaled.begin(), '1');
    else ++scaled[i];
  }
  return scaled.empty() ? "0" : scaled;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  const int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

}  // namespace

DecimalDigits DigitsOfDouble(double value, int significant) {
  DecimalDigits result;
  if (value == 0.0 || !std::isfinite(value)) return result;
  significant = std::clamp(significant, 1, 17);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
  std::string text = buffer;
  result.negative = text[0] == '-';
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') result.digits += text[i];
  }
  result.point = std::atoi(text.c_str() + e + 1) + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string FormatPattern(const DecimalDigits& number, std::string_view patternText) {
  const Pattern pattern = Parse(patternText);
  std::string scaled = ScaledDigits(number, pattern.maxDecimals);
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;

  if (static_cast<int>(scaled.size()) <= pattern.maxDecimals) {
    scaled.insert(0, static_cast<std::size_t>(pattern.maxDecimals + 1) - scaled.size(), '0');
  }
  std::string integer = scaled.substr(0, scaled.size() - static_cast<std::size_t>(pattern.maxDecimals));
  std::string fraction = scaled.substr(integer.size());

  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (static_cast<int>(integer.size()) < pattern.minInteger) {
    integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
  }
  while (static_cast<int>(fraction.size()) > pattern.minDecimals && !fraction.empty() && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string out = pattern.prefix;
  if (number.negative && !isZero) out += '-';
  out += pattern.grouping ? Grouped(integer) : integer;
  if (!fraction.empty()) out += "." + fraction;
  return out + pattern.suffix;
}

namespace {

std::string FormatFloating(double value, int significant, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return FormatPattern(DigitsOfDouble(value, significant), pattern);
}

}  // namespace

std::string FormatDouble(double value, std::string_view pattern) { return FormatFloating(value, 15, pattern); }

std::string FormatFloat(float value, std::string_view pattern) {
  return FormatFloating(static_cast<double>(value), 7, pattern);
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const DecimalDigits number = DigitsOfDouble(value, 15);
  if (number.digits.empty()) return "0";
  const std::string sign = number.negative ? "-" : "";
  const int exponent = number.point - 1;
  if (exponent >= 15 || exponent < -4) {
    std::string out = sign;
    out.append(number.digits, 0, 1);
    if (number.digits.size() > 1) out.append(".").append(number.digits, 1);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out.append(buffer);
  }
  std::string out = sign;
  if (number.point <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-number.point), '0').append(number.digits);
  } else if (number.point >= static_cast<int>(number.digits.size())) {
    out.append(number.digits).append(number.point - number.digits.size(), '0');
  } else {
    out.append(number.digits, 0, number.point).append(".").append(number.digits, number.point);
  }
  return out;
}

}  // namespace MyCurrency
