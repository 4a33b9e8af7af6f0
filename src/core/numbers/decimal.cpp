#include "core/numbers/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace MyCurrency {

__extension__ typedef unsigned __int128 Uint128;

namespace {

constexpr Uint128 kMaxCoefficient = (Uint128{1} << 96) - 1;
constexpr int kMaxDigits = 29;  // the coefficient holds up to 29 decimal digits

constexpr std::array<Uint128, 39> MakePowers() {
  std::array<Uint128, 39> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}
constexpr std::array<Uint128, 39> kPowers = MakePowers();

// 10^k as the nearest double, k in 0..28; exact up to 10^22.
double PowerOfTenAsDouble(int k) {
  constexpr std::array<double, 29> kPowersAsDouble{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                                   1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
  return kPowersAsDouble[static_cast<std::size_t>(k)];
}

[[noreturn]] void ThrowOverflow() {
  throw std::overflow_error("decimal overflow: the result is outside ±79228162514264337593543950335");
}

// An unsigned 192-bit intermediate, little-endian 64-bit words: wide enough
// for a product of two coefficients and for a coefficient aligned to 28 more
// places.
struct Wide {
  std::array<std::uint64_t, 3> w{};

  static Wide Of(Uint128 value) {
    return Wide{{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0}};
  }
  bool Fits() const { return w[2] == 0 && (w[1] >> 32) == 0; }
  Uint128 Low128() const { return (Uint128{w[1]} << 64) | w[0]; }
  bool IsOdd() const { return (w[0] & 1) != 0; }

  // Assumes the product fits in 192 bits, which every caller guarantees.
  Wide Times(std::uint64_t factor) const {
    Wide out;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const Uint128 part = Uint128{w[i]} * factor + carry;
      out.w[i] = static_cast<std::uint64_t>(part);
      carry = static_cast<std::uint64_t>(part >> 64);
    }
    return out;
  }
  Wide Plus(const Wide& other) const {
    Wide out;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const Uint128 part = Uint128{w[i]} + other.w[i] + carry;
      out.w[i] = static_cast<std::uint64_t>(part);
      carry = static_cast<std::uint64_t>(part >> 64);
    }
    return out;
  }
  // Assumes *this >= other.
  Wide Minus(const Wide& other) const {
    Wide out;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const std::uint64_t a = w[i];
      const std::uint64_t b = other.w[i];
      out.w[i] = a - b - borrow;
      borrow = (a < b || (a == b && borrow != 0)) ? 1 : 0;
    }
    return out;
  }
  // Divides in place and returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = w.size(); i-- > 0;) {
      const Uint128 current = (Uint128{remainder} << 64) | w[i];
      w[i] = static_cast<std::uint64_t>(current / divisor);
      remainder = static_cast<std::uint64_t>(current % divisor);
    }
    return static_cast<std::uint32_t>(remainder);
  }
  friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
    for (std::size_t i = a.w.size(); i-- > 0;) {
      if (a.w[i] != b.w[i]) return a.w[i] <=> b.w[i];
    }
    return std::strong_ordering::equal;
  }
  friend bool operator==(const Wide&, const Wide&) = default;
};

// coefficient × 10^places for places 0..28.
Wide ScaledUp(Uint128 coefficient, int places) {
  Wide out = Wide::Of(coefficient);
  while (places > 0) {
    const int step = std::min(places, 19);
    out = out.Times(static_cast<std::uint64_t>(kPowers[step]));
    places -= step;
  }
  return out;
}

std::string DigitsOf(Uint128 value) {
  // Nineteen digits at a time, so most values need one 128-bit division.
  constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL;
  std::string out;
  char buffer[24];
  while (value >= kChunk) {
    const auto chunk = static_cast<std::uint64_t>(value % kChunk);
    value /= kChunk;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, chunk).ptr;
    out.insert(0, buffer, static_cast<std::size_t>(end - buffer));
    out.insert(0, static_cast<std::size_t>(19 - (end - buffer)), '0');
  }
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value)).ptr;
  out.insert(0, buffer, static_cast<std::size_t>(end - buffer));
  return out;
}

}  // namespace

// Builds values from their parts; the one place that knows the layout.
struct DecimalAccess {
  static Uint128 Coefficient(const Decimal& d) { return (Uint128{d.high_} << 64) | d.low_; }

  static Decimal Make(bool negative, Uint128 coefficient, int scale) {
    Decimal d;
    d.low_ = static_cast<std::uint64_t>(coefficient);
    d.high_ = static_cast<std::uint32_t>(coefficient >> 64);
    d.scale_ = static_cast<std::uint8_t>(scale);
    d.negative_ = negative && coefficient != 0;
    return d;
  }

  // Drops places until the scale is at most 28 and the coefficient fits,
  // rounding once, half to even, over everything dropped.
  static Decimal Fit(bool negative, Wide coefficient, int scale) {
    while (scale > Decimal::kMaxScale || !coefficient.Fits()) {
      if (scale == 0) ThrowOverflow();
      std::uint32_t last = coefficient.DivideBy(10);
      bool sticky = false;
      --scale;
      while (scale > Decimal::kMaxScale || !coefficient.Fits()) {
        if (scale == 0) ThrowOverflow();
        sticky = sticky || last != 0;
        last = coefficient.DivideBy(10);
        --scale;
      }
      if (last > 5 || (last == 5 && (sticky || coefficient.IsOdd()))) {
        coefficient = coefficient.Plus(Wide::Of(1));  // may step over the top again: the loop drops one more
      }
    }
    return Make(negative, coefficient.Low128(), scale);
  }

  // value = digits / 10^fraction, digits an unsigned digit string (leading
  // zeros allowed), fraction possibly negative; rounded half to even to what
  // the type holds.
  static Decimal FromDigitText(bool negative, std::string_view text, int fraction) {
    const std::size_t firstNonZero = text.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) return Make(false, 0, std::clamp(fraction, 0, Decimal::kMaxScale));
    text.remove_prefix(firstNonZero);
    const long long integerDigits = static_cast<long long>(text.size()) - fraction;
    if (integerDigits > kMaxDigits) ThrowOverflow();
    std::string digits(text);
    if (fraction < 0) {
      digits.append(static_cast<std::size_t>(-fraction), '0');
      fraction = 0;
    }
    const long long length = static_cast<long long>(digits.size());

    // Keep as many digits as fit in 28 places and 29 digits, then give up one
    // place at a time while the rounded coefficient does not fit.
    long long keep = std::min<long long>(length - std::max(0, fraction - Decimal::kMaxScale), kMaxDigits);
    if (keep < 0) return Make(false, 0, Decimal::kMaxScale);  // below half the smallest step
    for (;; --keep) {
      Uint128 coefficient = 0;
      for (long long i = 0; i < keep; ++i) coefficient = coefficient * 10 + static_cast<unsigned>(digits[i] - '0');
      if (keep < length) {
        const char first = digits[static_cast<std::size_t>(keep)];
        const bool rest = digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (rest || (coefficient & 1) != 0))) ++coefficient;
      }
      const long long scale = keep - integerDigits;
      if (coefficient <= kMaxCoefficient) return Make(negative, coefficient, static_cast<int>(scale));
      if (scale <= 0) ThrowOverflow();
    }
  }

  static Decimal FromDigits(const DecimalDigits& number) {
    return FromDigitText(number.negative, number.digits, static_cast<int>(number.digits.size()) - number.point);
  }

  static Decimal Sum(const Decimal& a, const Decimal& b, bool negateB) {
    const bool bNegative = b.negative_ != negateB;
    const int scale = std::max(a.scale_, b.scale_);
    const Wide x = ScaledUp(Coefficient(a), scale - a.scale_);
    const Wide y = ScaledUp(Coefficient(b), scale - b.scale_);
    if (a.negative_ == bNegative) return Fit(a.negative_, x.Plus(y), scale);
    if (x >= y) return Fit(a.negative_, x.Minus(y), scale);
    return Fit(bNegative, y.Minus(x), scale);
  }

  static Decimal Product(const Decimal& a, const Decimal& b) {
    const Wide x = Wide::Of(Coefficient(a));
    const Wide low = x.Times(b.low_);
    const Wide high = x.Times(b.high_);
    const Wide product = low.Plus(Wide{{0, high.w[0], high.w[1]}});
    // An exact zero from wide factors or deep scales comes back plain.
    constexpr Uint128 kNarrow = Uint128{1} << 32;
    if (product == Wide{} && (Coefficient(a) >= kNarrow || Coefficient(b) >= kNarrow || a.scale_ + b.scale_ > 47)) {
      return Make(false, 0, 0);
    }
    return Fit(a.negative_ != b.negative_, product, a.scale_ + b.scale_);
  }

  static std::weak_ordering Compare(const Decimal& a, const Decimal& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? std::weak_ordering::less : std::weak_ordering::greater;
    const int scale = std::max(a.scale_, b.scale_);
    const std::strong_ordering magnitude =
        ScaledUp(Coefficient(a), scale - a.scale_) <=> ScaledUp(Coefficient(b), scale - b.scale_);
    return a.negative_ ? 0 <=> magnitude : magnitude <=> 0;
  }
};

Decimal::Decimal(double value) : Decimal(FromDouble(value)) {}

Decimal Decimal::FromDouble(double value) {
  if (!std::isfinite(value)) ThrowOverflow();
  const double magnitude = std::fabs(value);
  if (magnitude < 0x1p-95) return {};
  // Beyond the coefficient's 96 bits before a power of ten is looked up:
  // the scale below would need one outside the table.
  if (magnitude >= 0x1p96) ThrowOverflow();
  // Scale by the power of ten that brings 15 digits before the point, in
  // double arithmetic: p = 14 - floor(e × log10 2) with e the exponent of
  // magnitude = f · 2^e, 0.5 <= f < 1, at most 28 places.
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);
  int power = 14 - static_cast<int>(std::floor(binaryExponent * 0.30102999566398119521));
  power = std::min(power, kMaxScale);
  double scaled = power >= 0 ? magnitude * PowerOfTenAsDouble(power) : magnitude / PowerOfTenAsDouble(-power);
  if (scaled < 1e14 && power < kMaxScale) {
    scaled *= 10;
    ++power;
  }
  // Half to even, as the default rounding mode rounds.
  Uint128 coefficient = static_cast<std::uint64_t>(std::nearbyint(scaled));
  if (power < 0) {
    if (-power > kMaxScale || coefficient > kMaxCoefficient / kPowers[static_cast<std::size_t>(-power)]) ThrowOverflow();
    coefficient *= kPowers[static_cast<std::size_t>(-power)];
    power = 0;
  }
  while (power > 0 && coefficient % 10 == 0) {
    coefficient /= 10;
    --power;
  }
  if (coefficient > kMaxCoefficient) ThrowOverflow();
  return DecimalAccess::Make(value < 0, coefficient, power);
}

Decimal Decimal::FromFloat(float value) {
  if (!std::isfinite(value)) ThrowOverflow();
  return DecimalAccess::FromDigits(DigitsOfDouble(static_cast<double>(value), 7));
}

Decimal Decimal::Parse(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  std::string_view rest = text;
  rest.remove_prefix(std::min(rest.find_first_not_of(kSpace), rest.size()));
  rest.remove_suffix(rest.size() - (rest.find_last_not_of(kSpace) + 1));

  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  std::string digits;
  int fraction = 0;
  bool afterPoint = false;
  bool readable = !rest.empty();
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      digits += c;
      if (afterPoint) ++fraction;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      readable = false;
      break;
    }
  }
  if (!readable || digits.empty()) {
    throw std::invalid_argument("decimal text '" + std::string(text) + "' is not a number such as -12.50");
  }
  return DecimalAccess::FromDigitText(negative, digits, fraction);
}

Decimal Decimal::PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > kMaxScale) {
    throw std::out_of_range("decimal power of ten " + std::to_string(exponent) + " is outside 0..28");
  }
  return DecimalAccess::Make(false, kPowers[static_cast<std::size_t>(exponent)], 0);
}

Decimal Decimal::MaxValue() { return DecimalAccess::Make(false, kMaxCoefficient, 0); }
Decimal Decimal::MinValue() { return DecimalAccess::Make(true, kMaxCoefficient, 0); }

double Decimal::ToDouble() const {
  // The coefficient as a double divided by the double 10^scale. Below 2^53
  // with a scale up to 22 both are exact, so that is the correctly rounded
  // value; beyond, each rounds once first.
  const double coefficient = static_cast<double>(DecimalAccess::Coefficient(*this));
  const double value = coefficient / PowerOfTenAsDouble(scale_);
  return negative_ ? -value : value;
}

float Decimal::ToFloat() const {
  const std::string text = ToString();
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Decimal::ToString() const {
  std::string digits = DigitsOf(DecimalAccess::Coefficient(*this));
  if (scale_ > 0) {
    if (digits.size() <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
    digits.insert(digits.size() - scale_, 1, '.');
  }
  return negative_ ? "-" + digits : digits;
}

DecimalDigits Decimal::Digits() const {
  DecimalDigits number;
  if (IsZero()) return number;
  number.negative = negative_;
  number.digits = DigitsOf(DecimalAccess::Coefficient(*this));
  number.point = static_cast<int>(number.digits.size()) - scale_;
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  return number;
}

Decimal Decimal::RoundToInteger() const {
  const Uint128 coefficient = DecimalAccess::Coefficient(*this);
  const Uint128 divisor = kPowers[scale_];
  Uint128 quotient = coefficient / divisor;
  const Uint128 twiceRemainder = (coefficient % divisor) * 2;
  if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0)) ++quotient;
  return DecimalAccess::Make(negative_, quotient, 0);
}

std::size_t Decimal::Hash() const {
  Uint128 coefficient = DecimalAccess::Coefficient(*this);
  if (coefficient == 0) return 0;
  int scale = scale_;
  while (scale > 0 && coefficient % 10 == 0) {
    coefficient /= 10;
    --scale;
  }
  std::size_t hash = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(coefficient));
  const auto mix = [&hash](std::uint64_t part) { hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  mix(static_cast<std::uint64_t>(coefficient >> 64));
  mix(static_cast<std::uint64_t>(scale));
  mix(negative_ ? 1 : 0);
  return hash;
}

Decimal Decimal::operator-() const {
  return DecimalAccess::Make(!negative_, DecimalAccess::Coefficient(*this), scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalAccess::Sum(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalAccess::Sum(a, b, true); }
Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalAccess::Product(a, b); }

bool operator==(const Decimal& a, const Decimal& b) { return DecimalAccess::Compare(a, b) == 0; }
std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return DecimalAccess::Compare(a, b); }

std::ostream& operator<<(std::ostream& os, const Decimal& value) { return os << value.ToString(); }

}  // namespace MyCurrency
