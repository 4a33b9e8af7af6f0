#pragma once
// IdleCurrency: the big number of every cell amount. A double mantissa and a
// 32-bit decimal exponent; the value is m_value × 10^m_exp.
//
// Sections: formatter interface · the class · arithmetic and comparison
// (inline: they run in every production tick) · std::hash.
//
// Normal form: zero is (0, 0); a positive value has 0.1 <= m_value < 1. Every
// result of + - * / between two IdleCurrency values is normal or zero, except
// that a sum whose exponents lie more than 16 apart is the bigger operand as
// it was. Arithmetic never fails: a result at or below zero is zero.
// Conversions from numbers normalise only values >= 1 (integers: > 0).

#include <algorithm>
#include <any>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/numbers/decimal.h"
#include "core/numbers/divided_down.h"

namespace MyCurrency {

class IdleCurrency;

// Turns an amount into the text the player reads.
class IIdleCurrencyFormatter {
 public:
  virtual ~IIdleCurrencyFormatter() = default;
  virtual std::string ToReadbleString(IdleCurrency value) const = 0;
};

namespace detail {

// 10^k correctly rounded. The positive powers up to 22 are exact, so one
// division gives the correctly rounded negative power.
inline constexpr int kPow10Limit = 22;
inline constexpr std::array<double, 2 * kPow10Limit + 1> kPow10 = [] {
  std::array<double, 2 * kPow10Limit + 1> table{};
  double power = 1;
  for (int k = 0; k <= kPow10Limit; ++k) {
    table[kPow10Limit + k] = power;
    table[kPow10Limit - k] = 1.0 / power;
    power *= 10;
  }
  return table;
}();

inline double Pow10(std::int64_t k) {
  if (k >= -kPow10Limit && k <= kPow10Limit) return kPow10[static_cast<std::size_t>(k + kPow10Limit)];
  return std::pow(10.0, static_cast<double>(k));
}

inline std::int32_t ClampExponent(std::int64_t e) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(e < lo ? lo : (e > hi ? hi : e));
}

// Positive doubles order as their bits: a mantissa's offset from 0.1 in bits
// is below kMantissaSpan exactly when 0.1 <= m < 1.
inline constexpr std::uint64_t kTenthBits = 0x3FB999999999999AULL;  // 0.1
inline constexpr std::uint64_t kMantissaSpan = 0x3FF0000000000000ULL - kTenthBits;

// 0.1 <= m < 1 and an exponent above the range where display mantissas
// underflow. Such values display as their own value within a few roundings.
inline bool IsPlainNormal(double m, std::int32_t e) {
  return (std::bit_cast<std::uint64_t>(m) - kTenthBits < kMantissaSpan) & (e >= -300);
}

// The display form with an exponent that cannot overflow.
struct Shown {
  double m;
  std::int64_t e;
};

}  // namespace detail

class IdleCurrency {
 public:
  static const IdleCurrency Zero;

  // Installed at start-up: the short form ("1.5K"). A null formatter writes
  // the short form too.
  static std::unique_ptr<IIdleCurrencyFormatter> currencyFormatter;

  constexpr IdleCurrency() = default;
  // Stored as given, not normalised.
  constexpr IdleCurrency(double value, std::int32_t exp) : m_value(value), m_exp(exp) {}

  // Integers and bool convert implicitly (non-explicit on purpose).
  IdleCurrency(int value) : IdleCurrency(FromSigned(value)) {}
  IdleCurrency(short value) : IdleCurrency(FromSigned(value)) {}
  IdleCurrency(signed char value) : IdleCurrency(FromSigned(value)) {}
  IdleCurrency(long value) : IdleCurrency(FromSigned(static_cast<double>(value))) {}
  IdleCurrency(long long value) : IdleCurrency(FromSigned(static_cast<double>(value))) {}
  IdleCurrency(unsigned char value) : IdleCurrency(FromUnsigned(value)) {}
  IdleCurrency(char16_t value) : IdleCurrency(FromUnsigned(value)) {}
  IdleCurrency(unsigned short value) : IdleCurrency(FromUnsigned(value)) {}
  IdleCurrency(unsigned int value) : IdleCurrency(FromUnsigned(value)) {}
  IdleCurrency(unsigned long value) : IdleCurrency(FromUnsigned(static_cast<double>(value))) {}
  IdleCurrency(unsigned long long value) : IdleCurrency(FromUnsigned(static_cast<double>(value))) {}
  IdleCurrency(bool value) : m_value(value ? 1.0 : 0.0), m_exp(0) {}
  // Floating-point numbers only explicitly. An infinite number counts as the
  // largest double.
  explicit IdleCurrency(double value) : IdleCurrency(FromDouble(value)) {}
  explicit IdleCurrency(float value) : IdleCurrency(FromDouble(value)) {}
  // Through the nearest double.
  explicit IdleCurrency(const Decimal& value) : IdleCurrency(FromDouble(value.ToDouble())) {}

  // Conversions to numbers: std::overflow_error outside the target's range,
  // else truncated toward zero.
  explicit operator bool() const { return m_value != 0; }
  explicit operator unsigned char() const;
  explicit operator char16_t() const;
  explicit operator unsigned short() const;
  explicit operator short() const;
  explicit operator int() const;
  explicit operator unsigned int() const;
  explicit operator long() const;
  explicit operator long long() const;
  explicit operator unsigned long() const;
  explicit operator unsigned long long() const;
  explicit operator double() const;
  explicit operator float() const;

  double Value() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  std::int32_t Exp() const { return m_exp; }
  void SetExp(std::int32_t exp) { m_exp = exp; }
  // The largest double once the exponent passes 307.
  double RealValue() const { return m_exp > 307 ? std::numeric_limits<double>::max() : detail::Pow10(m_exp) * m_value; }
  int Sign() const { return m_value > 0 ? 1 : (m_value < 0 ? -1 : 0); }

  static IdleCurrency Add(IdleCurrency a, IdleCurrency b);
  static IdleCurrency Subtract(IdleCurrency a, IdleCurrency b);
  static IdleCurrency Multiply(IdleCurrency a, IdleCurrency b);
  // std::domain_error "Attempted to divide by zero." when b equals zero.
  static IdleCurrency Divide(IdleCurrency a, IdleCurrency b);

  IdleCurrency operator-() const { return {-m_value, m_exp}; }
  IdleCurrency operator+() const { return *this; }
  void Negate() { m_value = -m_value; }
  static IdleCurrency Abs(IdleCurrency value) { return value.ToAbs(); }
  IdleCurrency ToAbs() const { return {std::fabs(m_value), m_exp}; }

  // Normalises in place.
  void Simplify() { *this = Normalised(m_value, m_exp); }
  // Engineering notation: the plain number below 1000, else 1 <= m < 1000
  // with an exponent that is a multiple of 3.
  void Format() { *this = Format(*this); }
  static IdleCurrency Format(IdleCurrency value) {
    const detail::Shown shown = Display(value);
    return {shown.m, detail::ClampExponent(shown.e)};
  }

  // -1, 0 or 1 by the display forms; no tolerance.
  static int Compare(IdleCurrency a, IdleCurrency b);
  // b holds an IdleCurrency or a number of any type that converts in;
  // std::invalid_argument for anything else, empty included.
  static int Compare(IdleCurrency a, const std::any& b);
  int CompareTo(IdleCurrency b) const { return Compare(*this, b); }

  // Structural: same mantissa and same exponent (1 × 10^0 and 0.1 × 10^1 are
  // == but not Equals).
  bool Equals(const IdleCurrency& other) const {
    return (m_value == other.m_value || (std::isnan(m_value) && std::isnan(other.m_value))) && m_exp == other.m_exp;
  }
  bool Equals(const std::any& other) const;
  std::size_t GetHashCode() const;

  std::string ToStringInCurrency() const;

  // "mantissa-exponent" (0.15-4, 0-0) for every value that text reads back
  // as; other values (below 0.1, negative) as "mantissa:exponent" with the
  // mantissa in round-trip digits.
  static std::string GetAsStringToSave(IdleCurrency value);
  // defaultValue for an empty text or one with no separator; the pair as read,
  // not normalised; std::invalid_argument when a piece is not a number.
  static IdleCurrency FromString(std::string_view text, IdleCurrency defaultValue);

  // Rule 1-4 of normalisation on a mantissa and a wide exponent.
  static IdleCurrency Normalised(double m, std::int64_t e) {
    if (m <= 0) return {};
    if (m >= 1) {
      if (m > std::numeric_limits<double>::max()) m = std::numeric_limits<double>::max();
      do {
        m /= 10;
        ++e;
      } while (m >= 1);
    } else if (m < 0.1) {
      do {
        m *= 10;
        --e;
      } while (m < 0.1);
    }
    return {m, detail::ClampExponent(e)};
  }

 private:
  // Divides down: by 10 until below 1, counting the divisions (value >= 1).
  static IdleCurrency DividedDown(double value) {
    // Counts and small amounts, the most common by far, take their few steps
    // one by one quicker than a look-up; the result is the same either way.
    const detail::DividedDownResult result =
        value < 1e4 ? detail::DividedDownStepwise(value) : detail::DividedDown(value);
    return {result.mantissa, result.exponent};
  }
  static IdleCurrency FromDouble(double value) { return value >= 1 ? DividedDown(value) : IdleCurrency(value, 0); }
  static IdleCurrency FromSigned(double value) { return value > 0 ? DividedDown(value) : IdleCurrency(value, 0); }
  static IdleCurrency FromUnsigned(double value) { return value != 0 ? DividedDown(value) : IdleCurrency(); }

  static detail::Shown Display(IdleCurrency value);
  static int CompareShown(IdleCurrency a, IdleCurrency b);

  double m_value = 0.0;
  std::int32_t m_exp = 0;
};

inline constexpr IdleCurrency IdleCurrency::Zero{};

// ---- arithmetic ------------------------------------------------------------

inline IdleCurrency operator+(IdleCurrency a, IdleCurrency b) {
  if (a.Exp() == b.Exp()) return IdleCurrency::Normalised(a.Value() + b.Value(), a.Exp());
  const IdleCurrency& big = a.Exp() > b.Exp() ? a : b;
  const IdleCurrency& small = a.Exp() > b.Exp() ? b : a;
  const std::int64_t gap = std::int64_t{big.Exp()} - small.Exp();
  if (gap > 16) return big;
  return IdleCurrency::Normalised(small.Value() / detail::Pow10(gap) + big.Value(), big.Exp());
}

inline IdleCurrency operator-(IdleCurrency a, IdleCurrency b) { return a + (-b); }

inline IdleCurrency operator*(IdleCurrency a, IdleCurrency b) {
  const double m = a.Value() * b.Value();
  if (m <= 0) return {};
  return IdleCurrency::Normalised(m, std::int64_t{a.Exp()} + b.Exp());
}

inline IdleCurrency operator/(IdleCurrency a, IdleCurrency b) {
  // A plain normal divisor is never zero; any other goes by the display-form rule.
  if (!detail::IsPlainNormal(b.Value(), b.Exp()) && IdleCurrency::Compare(b, IdleCurrency::Zero) == 0) {
    throw std::domain_error("Attempted to divide by zero.");
  }
  const double m = a.Value() / b.Value();
  if (m <= 0) return {};
  return IdleCurrency::Normalised(m, std::int64_t{a.Exp()} - b.Exp());
}

inline IdleCurrency IdleCurrency::Add(IdleCurrency a, IdleCurrency b) { return a + b; }
inline IdleCurrency IdleCurrency::Subtract(IdleCurrency a, IdleCurrency b) { return a - b; }
inline IdleCurrency IdleCurrency::Multiply(IdleCurrency a, IdleCurrency b) { return a * b; }
inline IdleCurrency IdleCurrency::Divide(IdleCurrency a, IdleCurrency b) { return a / b; }

// Mixed forms: the number converts in first. There are none with double.
#define QUILLORY_IDLE_CURRENCY_MIXED(op)                                                             \
  inline IdleCurrency operator op(IdleCurrency a, float b) { return a op IdleCurrency(b); }          \
  inline IdleCurrency operator op(float a, IdleCurrency b) { return IdleCurrency(a) op b; }          \
  inline IdleCurrency operator op(IdleCurrency a, int b) { return a op IdleCurrency(b); }            \
  inline IdleCurrency operator op(int a, IdleCurrency b) { return IdleCurrency(a) op b; }            \
  inline IdleCurrency& operator op##=(IdleCurrency& a, IdleCurrency b) { return a = a op b; }        \
  inline IdleCurrency& operator op##=(IdleCurrency& a, float b) { return a = a op IdleCurrency(b); } \
  inline IdleCurrency& operator op##=(IdleCurrency& a, int b) { return a = a op IdleCurrency(b); }
QUILLORY_IDLE_CURRENCY_MIXED(+)
QUILLORY_IDLE_CURRENCY_MIXED(-)
QUILLORY_IDLE_CURRENCY_MIXED(*)
QUILLORY_IDLE_CURRENCY_MIXED(/)
#undef QUILLORY_IDLE_CURRENCY_MIXED

// ---- display form and comparison -------------------------------------------

inline detail::Shown IdleCurrency::Display(IdleCurrency value) {
  double m = value.m_value;
  std::int64_t e = value.m_exp;
  if (m < 1 && e <= 3) {
    m *= detail::Pow10(e);
    e = 0;
  } else {
    if (m > 0 || std::isnan(m)) {
      // Positive mantissas reach 100 within ~330 steps, NaN never enters.
      while (m < 100 && e > 3) {
        m *= 10;
        --e;
      }
    } else {
      // Zero stays zero and a negative mantissa runs to -infinity within
      // ~630 steps; the exponent ends at 3 either way, so stop stepping once
      // the mantissa can no longer change.
      for (; e > 3 && m != 0 && m != -std::numeric_limits<double>::infinity(); --e) m *= 10;
      e = 3;
    }
    if (e <= 2) {
      m *= detail::Pow10(e);
      e = 0;
    } else if (e % 3 != 0) {
      m *= detail::Pow10(e % 3);
      e -= e % 3;
    }
  }
  if (m >= 1000) {
    m /= 1000;
    e += 3;
  }
  return {m, e};
}

inline int IdleCurrency::Compare(IdleCurrency a, IdleCurrency b) {
  // Two plain normal values order by (exponent, mantissa), and their display
  // forms keep that order: the display exponent grows with the exponent. An
  // exponent gap of two or more decides alone. Within one decade the pair
  // reads as one key, the exponent gap times the span of mantissa bits plus
  // the mantissas' offset in bits (positive doubles order as their bits);
  // only keys fewer than 2^12 units in the last place apart (a relative
  // 4·10^-13), where rounding could show them alike, take the display-form
  // path.
  const std::uint64_t ua = std::bit_cast<std::uint64_t>(a.m_value) - detail::kTenthBits;
  const std::uint64_t ub = std::bit_cast<std::uint64_t>(b.m_value) - detail::kTenthBits;
  if ((std::max(ua, ub) < detail::kMantissaSpan) & (std::min(a.m_exp, b.m_exp) >= -300)) [[likely]] {
    const std::int64_t gap = std::int64_t{a.m_exp} - b.m_exp;
    if (static_cast<std::uint64_t>(gap + 1) > 2) return static_cast<int>(gap > 0) - static_cast<int>(gap < 0);
    constexpr std::uint64_t kNear = std::uint64_t{1} << 12;
    const auto key = static_cast<std::int64_t>(static_cast<std::uint64_t>(gap) * detail::kMantissaSpan + (ua - ub));
    if (static_cast<std::uint64_t>(key) + (kNear - 1) >= 2 * kNear - 1) {
      return static_cast<int>(key > 0) - static_cast<int>(key < 0);
    }
    if (key == 0) return 0;
  }
  return CompareShown(a, b);
}

inline bool operator==(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) == 0; }
inline bool operator!=(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) != 0; }
inline bool operator<(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) < 0; }
inline bool operator>(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) > 0; }
inline bool operator<=(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) <= 0; }
inline bool operator>=(IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b) >= 0; }

}  // namespace MyCurrency

template <>
struct std::hash<MyCurrency::IdleCurrency> {
  std::size_t operator()(const MyCurrency::IdleCurrency& value) const { return value.GetHashCode(); }
};
