#pragma once
// An exact decimal amount: a sign, a 96-bit unsigned coefficient and a scale
// of 0..28 decimal places; value = ±coefficient / 10^scale, so the range is
// ±79 228 162 514 264 337 593 543 950 335.
//
// +, - and * are exact while the result fits; a result with more significant
// digits than the coefficient holds (28 or 29) loses its last places, rounded
// half to even; a result beyond the range throws std::overflow_error. The
// scale is part of the value's text (1.50 is written "1.50") but not of its
// number: 1.5 == 1.50 and both hash alike. Zero is never negative.
//
// Texts are in the invariant culture: '.' is the decimal point, no exponent.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/numbers/number_pattern.h"

namespace MyCurrency {

class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  constexpr Decimal() = default;

  // Every integer type converts exactly and implicitly, so Decimal(5) and
  // amount * 10 read as they would with a built-in number.
  template <std::integral T>
  constexpr Decimal(T value) {  // NOLINT(google-explicit-constructor): implicit on purpose
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) {
        negative_ = true;
        magnitude = 0 - magnitude;
      }
    }
    low_ = magnitude;
  }

  // Same as FromDouble.
  explicit Decimal(double value);

  // The double rounded to 15 significant digits, or the float to 7, then to
  // at most 28 decimal places (half to even). std::overflow_error when the
  // number is infinite, not a number or outside the range.
  static Decimal FromDouble(double value);
  static Decimal FromFloat(float value);

  // Optional white space, an optional sign, digits with an optional '.' and
  // more digits ("-12.50", ".5", "3."). Places beyond the 28th, or beyond
  // what the coefficient holds, are rounded half to even. Throws
  // std::invalid_argument for any other text and std::overflow_error when the
  // number is outside the range.
  static Decimal Parse(std::string_view text);

  // ±(high · 2^64 + low) / 10^scale, for constants; std::out_of_range for a
  // scale outside 0..28.
  static constexpr Decimal FromParts(bool negative, std::uint32_t high, std::uint64_t low, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::out_of_range("decimal scale is outside 0..28");
    Decimal d;
    d.low_ = low;
    d.high_ = high;
    d.scale_ = static_cast<std::uint8_t>(scale);
    d.negative_ = negative && (low != 0 || high != 0);
    return d;
  }

  // 10^exponent for exponent 0..28; std::out_of_range otherwise.
  static Decimal PowerOfTen(int exponent);
  static Decimal MaxValue();
  static Decimal MinValue();

  // The nearest double (or float) to the exact value.
  double ToDouble() const;
  float ToFloat() const;

  // The standard text: sign, integer digits, and when the scale is not 0 a
  // '.' followed by exactly `scale` digits ("1.50", "-0.001", "1500").
  std::string ToString() const;

  // The value as digits for the number patterns of number_pattern.h.
  DecimalDigits Digits() const;

  // The nearest integer, halves to the even neighbour; scale 0.
  Decimal RoundToInteger() const;

  int Scale() const { return scale_; }
  bool IsNegative() const { return negative_; }
  bool IsZero() const { return low_ == 0 && high_ == 0; }

  // Equal for numerically equal values, whatever their scales.
  std::size_t Hash() const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

  // Numeric: 1.0 == 1.00. Weak, because equal values may still differ in text.
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  friend struct DecimalAccess;

  std::uint64_t low_ = 0;   // coefficient bits 0..63
  std::uint32_t high_ = 0;  // coefficient bits 64..95
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

std::ostream& operator<<(std::ostream& os, const Decimal& value);

}  // namespace MyCurrency

template <>
struct std::hash<MyCurrency::Decimal> {
  std::size_t operator()(const MyCurrency::Decimal& value) const noexcept { return value.Hash(); }
};
