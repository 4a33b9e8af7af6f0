#include "core/numbers/number_pattern.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace MyCurrency {
namespace {

struct Pattern {
  std::string_view prefix;  // as written: backslash escapes still in
  std::string_view suffix;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
};

bool IsNumberChar(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

// Appends literal text with backslash escapes resolved.
void AppendLiteral(std::string& out, std::string_view text) {
  if (text.find('\\') == std::string_view::npos) {
    out.append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
}

Pattern Parse(std::string_view text) {
  Pattern pattern;
  std::size_t begin = 0;
  while (begin < text.size() && !IsNumberChar(text[begin])) begin += text[begin] == '\\' ? 2 : 1;
  begin = std::min(begin, text.size());
  std::size_t end = begin;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  pattern.prefix = text.substr(0, begin);
  pattern.suffix = text.substr(end);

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

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<Wide, 23> kWidePowersOfTen = [] {
  std::array<Wide, 23> powers{};
  Wide power = 1;
  for (Wide& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// |value| rounded to `significant` digits: whole × 10^(point - significant)
// with 10^(significant - 1) <= whole < 10^significant.
struct RoundedDigits {
  bool negative = false;
  std::uint64_t whole = 0;
  int point = 0;
};

// For magnitudes in [1e-5, 1e15) the double is M / 2^shift with a 53-bit M
// and shift in 3..70, and M × 10^q (q <= 22) fits 128 bits: the rounding to
// `significant` digits is done exactly in integers, ties to even as printf.
bool RoundByIntegers(double value, int significant, RoundedDigits& result) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;
  const Wide low = (Wide{1} << shift) - 1;
  const auto top = static_cast<std::uint64_t>(kWidePowersOfTen[static_cast<std::size_t>(significant)]);
  // Digits before the point from the binary exponent (log10 2 ≈ 78913 / 2^18); off by one at most.
  int point = (((biased - 1023) * 78913) >> 18) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int q = significant - point;
    if (q < 0 || q > 22) return false;
    const Wide scaled = Wide{mantissa} * kWidePowersOfTen[static_cast<std::size_t>(q)];
    std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
    if (whole >= top) {
      ++point;
      continue;
    }
    if (whole < top / 10) {
      --point;
      continue;
    }
    const Wide rest = scaled & low;
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if (whole == top) {
      whole = top / 10;
      ++point;
    }
    result = {value < 0, whole, point};
    return true;
  }
  return false;
}

bool DigitsByIntegers(double value, int significant, DecimalDigits& result) {
  RoundedDigits rounded;
  if (!RoundByIntegers(value, significant, rounded)) return false;
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, rounded.whole).ptr;
  while (end > buffer && end[-1] == '0') --end;
  result.negative = rounded.negative;
  result.digits.assign(buffer, static_cast<std::size_t>(end - buffer));
  result.point = rounded.point;
  return true;
}

// value / 10^k for k in 0..19 and value < 2^60, as one multiply: with
// l = ceil(log2 10^k) and M = ceil(2^(60 + l) / 10^k), floor(value × M /
// 2^(60 + l)) is the quotient for every value below 2^60.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;
};
constexpr std::array<Reciprocal, 20> kReciprocals = [] {
  std::array<Reciprocal, 20> table{};
  for (std::size_t k = 0; k < table.size(); ++k) {
    const Wide divisor = kWidePowersOfTen[k];
    int l = 0;
    while ((Wide{1} << l) < divisor) ++l;
    table[k] = {static_cast<std::uint64_t>(((Wide{1} << (60 + l)) + divisor - 1) / divisor), 60 + l};
  }
  return table;
}();

std::uint64_t DividedByPowerOfTen(std::uint64_t value, int k) {
  const Reciprocal r = kReciprocals[static_cast<std::size_t>(k)];
  return static_cast<std::uint64_t>((Wide{value} * r.multiplier) >> r.shift);
}

// The 15 digits of 10^14 <= whole < 10^15, two at a time.
char* WriteFifteenDigits(std::uint64_t whole, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto pair = [&out](std::uint32_t two) {
    std::memcpy(out, kPairs + 2 * two, 2);
    out += 2;
  };
  const auto high = static_cast<std::uint32_t>(whole / 100'000'000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(whole % 100'000'000);   // 8 digits
  *out++ = static_cast<char>('0' + high / 1'000'000);
  pair(high / 10'000 % 100);
  pair(high / 100 % 100);
  pair(high % 100);
  pair(low / 1'000'000);
  pair(low / 10'000 % 100);
  pair(low / 100 % 100);
  pair(low % 100);
  return out;
}

// |value| × 10^decimals rounded half away from zero, the product below 10^8:
// the 15 digits lie within 5·10^-15 of the value and the product within
// 2^-53 of its own, so together within 6·10^-7 of each other, and away from
// a half the product rounds as the 15 digits do. Nothing near a half.
std::optional<std::uint64_t> RoundedProduct(double magnitude, int decimals) {
  constexpr double kScales[] = {1, 10, 100, 1000};
  const double product = magnitude * kScales[decimals];
  if (!(product < 1e8)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(product);
  const double fraction = product - static_cast<double>(whole);  // exact
  if (std::fabs(fraction - 0.5) <= 1e-6) return std::nullopt;
  return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

}  // namespace

int OptionalDecimals(std::string_view pattern) {
  if (pattern == "#") return 0;
  if (pattern.size() < 3 || pattern.size() > 5 || pattern[0] != '#' || pattern[1] != '.') return -1;
  for (char c : pattern.substr(2)) {
    if (c != '#') return -1;
  }
  return static_cast<int>(pattern.size()) - 2;
}

char* WriteOptionalDecimals(double value, int decimals, char* out) {
  constexpr int kSignificant = 15;
  const double magnitude = std::fabs(value);
  if (decimals < 0 || decimals > 3 || !(magnitude >= 1e-5 && magnitude < 1e15)) return nullptr;
  // |value| × 10^decimals, rounded half away from zero on the 15 digits.
  std::uint64_t scaled = 0;
  if (const std::optional<std::uint64_t> quick = RoundedProduct(magnitude, decimals)) {
    scaled = *quick;
  } else {
    RoundedDigits rounded;
    if (!RoundByIntegers(value, kSignificant, rounded)) return nullptr;
    const int keep = rounded.point + decimals;
    if (keep >= kSignificant) {
      scaled =
          rounded.whole * static_cast<std::uint64_t>(kWidePowersOfTen[static_cast<std::size_t>(keep - kSignificant)]);
    } else if (keep >= 0) {
      // Dropping d digits is dropping d - 1 and then one: adding 5 first rounds the last half away from zero.
      scaled = (DividedByPowerOfTen(rounded.whole, kSignificant - keep - 1) + 5) / 10;
    }
  }
  const std::uint64_t integer = DividedByPowerOfTen(scaled, decimals);
  std::uint64_t fraction = scaled - integer * static_cast<std::uint64_t>(kWidePowersOfTen[static_cast<std::size_t>(decimals)]);
  char* end = out;
  if (value < 0 && scaled != 0) *end++ = '-';
  if (integer != 0) end = std::to_chars(end, end + 24, integer).ptr;
  if (fraction != 0) {
    int digits = decimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    *end++ = '.';
    char* last = end + digits;
    for (char* cursor = last; cursor != end;) {
      *--cursor = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end = last;
  }
  return end;
}

DecimalDigits DigitsOfDouble(double value, int significant) {
  DecimalDigits result;
  if (value == 0.0 || !std::isfinite(value)) return result;
  significant = std::clamp(significant, 1, 17);
  if (DigitsByIntegers(value, significant, result)) return result;
  // The digits printf's %.*e gives (correctly rounded, ties to even).
  char buffer[64];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1).ptr;
  const char* cursor = buffer;
  result.negative = *cursor == '-';
  if (result.negative) ++cursor;
  for (; cursor != end && *cursor != 'e'; ++cursor) {
    if (*cursor != '.') result.digits += *cursor;
  }
  int exponent = 0;
  if (cursor != end) {
    ++cursor;
    if (*cursor == '+') ++cursor;
    std::from_chars(cursor, end, exponent);
  }
  result.point = exponent + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string FormatPattern(const DecimalDigits& number, std::string_view patternText) {
  const Pattern pattern = Parse(patternText);
  const int decimals = pattern.maxDecimals;
  const std::string_view digits = number.digits;
  const int size = static_cast<int>(digits.size());

  // |number| × 10^decimals rounded half away from zero: `length` digits from
  // `scaled`, no leading zero, none at all for zero. The digits come from the
  // front of `digits` (zeros past its end); a carry out of the top takes the
  // slot in front of them.
  const int keep = number.point + decimals;
  char local[64];
  std::string spill;
  const char* scaled = local;
  int length = 0;
  if (size > 0 && keep >= 0) {
    char* slots = local;
    if (keep + 1 > static_cast<int>(sizeof local)) {
      spill.resize(static_cast<std::size_t>(keep) + 1);
      slots = spill.data();
    }
    const int copied = std::min(keep, size);
    std::memcpy(slots + 1, digits.data(), static_cast<std::size_t>(copied));
    std::memset(slots + 1 + copied, '0', static_cast<std::size_t>(keep - copied));
    int first = 1;
    if (keep < size && digits[static_cast<std::size_t>(keep)] >= '5') {
      int i = keep;
      for (; i >= 1 && slots[i] == '9'; --i) slots[i] = '0';
      if (i == 0) {
        slots[0] = '1';
        first = 0;
      } else {
        ++slots[i];
      }
    }
    scaled = slots + first;
    length = keep + 1 - first;
  }

  // The last `decimals` digits are the fraction (zeros in front when there
  // are fewer), trailing zeros dropped down to the pattern's minimum.
  const int integerLength = std::max(length - decimals, 0);
  const int fractionStart = length - decimals;
  const auto fractionDigit = [&](int k) { return fractionStart + k < 0 ? '0' : scaled[fractionStart + k]; };
  int fractionLength = decimals;
  while (fractionLength > pattern.minDecimals && fractionDigit(fractionLength - 1) == '0') --fractionLength;
  const int padding = std::max(pattern.minInteger - integerLength, 0);

  std::string out;
  out.reserve(patternText.size() + static_cast<std::size_t>(length + length / 3 + padding) + 2);
  AppendLiteral(out, pattern.prefix);
  if (number.negative && length > 0) out += '-';
  if (pattern.grouping) {
    const int n = padding + integerLength;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) out += ',';
      out += i < padding ? '0' : scaled[i - padding];
    }
  } else {
    out.append(static_cast<std::size_t>(padding), '0').append(scaled, static_cast<std::size_t>(integerLength));
  }
  if (fractionLength > 0) {
    out += '.';
    const int zeros = std::min(fractionLength, std::max(-fractionStart, 0));
    out.append(static_cast<std::size_t>(zeros), '0');
    out.append(scaled + std::max(fractionStart, 0), static_cast<std::size_t>(fractionLength - zeros));
  }
  AppendLiteral(out, pattern.suffix);
  return out;
}

namespace {

std::string FormatFloating(double value, int significant, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return FormatPattern(DigitsOfDouble(value, significant), pattern);
}

}  // namespace

std::string FormatDouble(double value, std::string_view pattern) {
  if (const int decimals = OptionalDecimals(pattern); decimals >= 0) {
    char buffer[kOptionalDecimalsBuffer];
    if (const char* end = WriteOptionalDecimals(value, decimals, buffer)) {
      return std::string(buffer, static_cast<std::size_t>(end - buffer));
    }
  }
  return FormatFloating(value, 15, pattern);
}

std::string FormatFloat(float value, std::string_view pattern) {
  return FormatFloating(static_cast<double>(value), 7, pattern);
}

char* WriteGeneral(double value, char* out) {
  const auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
  if (std::isnan(value)) {
    put("NaN");
    return out;
  }
  if (std::isinf(value)) {
    put(value > 0 ? "Infinity" : "-Infinity");
    return out;
  }
  // The 15 digits as text, trailing zeros dropped: from the integer when it
  // can be had exactly, else from DigitsOfDouble.
  char digitBuffer[24];
  std::string_view digits;
  bool negative = false;
  int point = 0;
  DecimalDigits slow;
  if (RoundedDigits rounded; RoundByIntegers(value, 15, rounded)) {
    char* end = WriteFifteenDigits(rounded.whole, digitBuffer);
    while (end[-1] == '0') --end;
    digits = std::string_view(digitBuffer, static_cast<std::size_t>(end - digitBuffer));
    negative = rounded.negative;
    point = rounded.point;
  } else {
    slow = DigitsOfDouble(value, 15);
    digits = slow.digits;
    negative = slow.negative;
    point = slow.point;
  }
  if (digits.empty()) {
    put("0");
    return out;
  }
  if (negative) put("-");
  const int exponent = point - 1;
  const auto size = static_cast<int>(digits.size());
  if (exponent >= 15 || exponent < -4) {
    put(digits.substr(0, 1));
    if (size > 1) {
      put(".");
      put(digits.substr(1));
    }
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    put(std::string_view(buffer, static_cast<std::size_t>(length)));
  } else if (point <= 0) {
    put("0.");
    out = std::fill_n(out, -point, '0');
    put(digits);
  } else if (point >= size) {
    put(digits);
    out = std::fill_n(out, point - size, '0');
  } else {
    put(digits.substr(0, static_cast<std::size_t>(point)));
    put(".");
    put(digits.substr(static_cast<std::size_t>(point)));
  }
  return out;
}

std::string FormatGeneral(double value) {
  char buffer[kGeneralBuffer];
  return std::string(buffer, static_cast<std::size_t>(WriteGeneral(value, buffer) - buffer));
}

}  // namespace MyCurrency
