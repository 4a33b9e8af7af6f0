/*
 * Converts amounts to range-checked numbers, orders them by display form, hashes them, and writes
 * and reads their save text. The integer conversions go through ToInteger and InRange, whose error
 * message carries the save text. GetAsStringToSave and FromString must change together, since the
 * reader relies on which separator the writer picks for a value. The installed formatter is shared
 * mutable state, and ToStringInCurrency looks it up on each call.
 */
#include "core/numbers/idle_currency.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <typeinfo>

#include "core/numbers/float_narrowing.h"
#include "core/numbers/idle_currency_formatters.h"
#include "core/numbers/number_pattern.h"

namespace MyCurrency {

std::unique_ptr<IIdleCurrencyFormatter> IdleCurrency::currencyFormatter = std::make_unique<IdleCurrencyToShortString>();

namespace {

// The real value checked against [lo, hi]; NaN is outside every range.
double InRange(IdleCurrency value, double lo, double hi, const char* target) {
  const double real = value.RealValue();
  // The check comes before truncation, so 255.5 is refused for a byte and -0.5 for an unsigned
  // target. Written as a negated "inside" test because comparisons with NaN are false.
  if (!(real >= lo && real <= hi)) {
    throw std::overflow_error("IdleCurrency " + IdleCurrency::GetAsStringToSave(value) + " is outside the range of " +
                              target);
  }
  return real;
}

template <class Int>
Int ToInteger(IdleCurrency value, double lo, double hi, const char* target, bool zeroShortCut = true) {
  // A zero mantissa is 0 whatever its exponent. Without this step (0, 308) would throw, because
  // RealValue gives the largest double once the exponent passes 307.
  if (zeroShortCut && value.Value() == 0) return 0;
  const double real = InRange(value, lo, hi, target);
  // The upper bound of the 64-bit targets is 2^63 or 2^64 itself, one past
  // the largest integer: it reads as that largest integer.
  if (real >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(real);
}

// any_cast matches the exact stored type and never promotes, so each number type needs its own
// line. A plain char is a type apart from signed char and unsigned char and ends in the exception.
IdleCurrency ConvertedIn(const std::any& value) {
  if (const auto* v = std::any_cast<IdleCurrency>(&value)) return *v;
  if (const auto* v = std::any_cast<double>(&value)) return IdleCurrency(*v);
  if (const auto* v = std::any_cast<float>(&value)) return IdleCurrency(*v);
  if (const auto* v = std::any_cast<Decimal>(&value)) return IdleCurrency(*v);
  if (const auto* v = std::any_cast<int>(&value)) return *v;
  if (const auto* v = std::any_cast<short>(&value)) return *v;
  if (const auto* v = std::any_cast<signed char>(&value)) return *v;
  if (const auto* v = std::any_cast<long>(&value)) return *v;
  if (const auto* v = std::any_cast<long long>(&value)) return *v;
  if (const auto* v = std::any_cast<unsigned char>(&value)) return *v;
  if (const auto* v = std::any_cast<char16_t>(&value)) return *v;
  if (const auto* v = std::any_cast<unsigned short>(&value)) return *v;
  if (const auto* v = std::any_cast<unsigned int>(&value)) return *v;
  if (const auto* v = std::any_cast<unsigned long>(&value)) return *v;
  if (const auto* v = std::any_cast<unsigned long long>(&value)) return *v;
  if (const auto* v = std::any_cast<bool>(&value)) return *v;
  throw std::invalid_argument(value.has_value() ? std::string("IdleCurrency cannot be compared with a value of type ") +
                                                      value.type().name()
                                                : std::string("IdleCurrency cannot be compared with an empty value"));
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text becomes an empty view, which both parsers refuse.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void Unreadable(std::string_view text) {
  throw std::invalid_argument("IdleCurrency text '" + std::string(text) +
                              "' is not mantissa-exponent (0.15-4) nor mantissa:exponent");
}

// A double in '.' or ',' notation, with optional sign and exponent.
double ParseMantissa(std::string_view piece, std::string_view text) {
  piece = Trimmed(piece);
  // Only a comma point needs a copy to rewrite; '.' texts read in place.
  std::string number;
  if (piece.find(',') != std::string_view::npos) {
    number.assign(piece);
    for (char& c : number) {
      if (c == ',') c = '.';
    }
    // The view now points into number, which therefore has to live until the parse below is done.
    piece = number;
  }
  const char* begin = piece.data();
  const char* end = piece.data() + piece.size();
  // std::from_chars takes a leading '-' but no '+', so the plus is stepped over by hand.
  if (begin != end && *begin == '+') ++begin;
  double value = 0;
  const auto [last, error] = std::from_chars(begin, end, value);
  // last != end refuses leftovers such as the x of "1.5x"; a number too large for a double arrives
  // as an error code and is refused too.
  if (begin == end || error != std::errc() || last != end) Unreadable(text);
  return value;
}

std::int32_t ParseExponent(std::string_view piece, std::string_view text) {
  piece = Trimmed(piece);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  std::int32_t value = 0;
  const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // An exponent outside 32 bits is an error here, not clamped as in arithmetic.
  if (piece.empty() || error != std::errc() || last != piece.data() + piece.size()) Unreadable(text);
  return value;
}

}  // namespace

IdleCurrency::operator unsigned char() const { return ToInteger<unsigned char>(*this, 0, 255, "byte"); }
IdleCurrency::operator char16_t() const { return ToInteger<char16_t>(*this, 0, 65535, "char"); }
IdleCurrency::operator unsigned short() const { return ToInteger<unsigned short>(*this, 0, 65535, "ushort"); }
IdleCurrency::operator short() const { return ToInteger<short>(*this, -32768, 32767, "short"); }
IdleCurrency::operator int() const { return ToInteger<int>(*this, -2147483648.0, 2147483647.0, "int"); }
IdleCurrency::operator unsigned int() const { return ToInteger<unsigned int>(*this, 0, 4294967295.0, "uint"); }
IdleCurrency::operator long long() const {
  return ToInteger<long long>(*this, -9.223372036854776e18, 9.223372036854776e18, "long");
}
IdleCurrency::operator long() const { return static_cast<long>(static_cast<long long>(*this)); }
IdleCurrency::operator unsigned long long() const {
  return ToInteger<unsigned long long>(*this, 0, 1.8446744073709552e19, "ulong", false);
}
IdleCurrency::operator unsigned long() const {
  return static_cast<unsigned long>(static_cast<unsigned long long>(*this));
}

IdleCurrency::operator double() const {
  if (m_value == 0) return 0;
  // The exponent alone decides: (0.5, 308) throws although 5e307 would fit. RealValue would
  // otherwise pass such amounts off as the largest double.
  if (m_exp >= 308) throw std::overflow_error("IdleCurrency " + GetAsStringToSave(*this) + " is beyond a double");
  return RealValue();
}

IdleCurrency::operator float() const {
  if (m_value == 0) return 0;
  if (m_exp >= 38) throw std::overflow_error("IdleCurrency " + GetAsStringToSave(*this) + " is beyond a float");
  // A mantissa that is not normalised can still exceed the float range below exponent 38: (100,
  // 37) is 1e39 and becomes infinity instead of throwing.
  return NarrowToFloat(RealValue());
}

// The slow path of Compare, for pairs that are not both plain normal or lie too close for its bit
// keys. Going by display forms makes 1 × 10^0 and 0.1 × 10^1 equal, as both show as mantissa 1 and
// exponent 0.
int IdleCurrency::CompareShown(IdleCurrency a, IdleCurrency b) {
  const detail::Shown x = Display(a);
  const detail::Shown y = Display(b);
  if (x.m == 0 && y.m == 0) return 0;
  if (x.m >= 0 && y.m < 0) return 1;
  if (x.m < 0 && y.m >= 0) return -1;
  // Two negative values: the one of smaller magnitude is the larger.
  if (x.m < 0 && y.m < 0) return CompareShown(-b, -a);
  // For positive amounts the display exponent outranks the mantissa: (0.15, 4) shows as 1.5 with
  // exponent 3 and beats (0.2, 2), which shows as 20 with exponent 0.
  if (x.e != y.e) return x.e < y.e ? -1 : 1;
  // The total order of doubles: NaN below every number and equal to NaN.
  if (x.m < y.m) return -1;
  if (x.m > y.m) return 1;
  if (x.m == y.m) return 0;
  if (std::isnan(x.m)) return std::isnan(y.m) ? 0 : -1;
  return 1;
}

int IdleCurrency::Compare(IdleCurrency a, const std::any& b) { return Compare(a, ConvertedIn(b)); }

// Unlike Compare with std::any, nothing is converted in: an int held in other is unequal even when
// its amount is the same. The pointer form of any_cast gives null on another type instead of
// throwing.
bool IdleCurrency::Equals(const std::any& other) const {
  const auto* value = std::any_cast<IdleCurrency>(&other);
  return value != nullptr && Equals(*value);
}

// Has to agree with Equals, which asks for the same mantissa and exponent, not with ==, which goes
// by display form.
std::size_t IdleCurrency::GetHashCode() const {
  // Equal mantissas hash alike: -0 as 0, every NaN as one NaN.
  double m = m_value == 0 ? 0.0 : m_value;
  if (std::isnan(m)) m = std::numeric_limits<double>::quiet_NaN();
  return std::hash<double>{}(m) ^ std::hash<std::int32_t>{}(m_exp);
}

std::string IdleCurrency::ToStringInCurrency() const {
  static const IdleCurrencyToShortString shortForm;
  const IIdleCurrencyFormatter& fallback = shortForm;
  const IIdleCurrencyFormatter& formatter = currencyFormatter ? *currencyFormatter : fallback;
  return formatter.ToReadbleString(*this);
}

std::string IdleCurrency::GetAsStringToSave(IdleCurrency value) {
  const double m = value.m_value;
  // The 16 extra characters take the '-' and the at most ten digits of a non-negative exponent.
  char text[kGeneralBuffer + 16];
  char* end = WriteGeneral(m, text);
  // The '-' form is kept for values FromString can split again. A '-' in the mantissa text could
  // be taken for the separator, and a negative exponent would give "0.15--4", whose exponent piece
  // reads as empty. Such values use ':' instead, as in "0.15:-4".
  const bool readsBack = m == 0 || (std::isfinite(m) && m > 0 && std::find(text, end, '-') == end);
  if (readsBack && value.m_exp >= 0) {
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text, value.m_exp).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
  }
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, m);
  return std::string(buffer, written.ptr) + ":" + std::to_string(value.m_exp);
}

IdleCurrency IdleCurrency::FromString(std::string_view text, IdleCurrency defaultValue) {
  // The colon is looked for first because in that form both pieces may hold a '-' of their own, as
  // in "-0.5:2".
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    return {ParseMantissa(text.substr(0, colon), text), ParseExponent(text.substr(colon + 1), text)};
  }
  // The separator is the first '-' that follows a digit and is not the sign
  // of a mantissa's own exponent (5E-05-0).
  std::size_t split = text.find('-');
  // Text without any '-' gives the default, while "5E-05", whose only '-' belongs to the mantissa,
  // throws below.
  if (split == std::string_view::npos) return defaultValue;
  // In "5E-05-0" the search moves from the '-' after E to the next one, giving mantissa 5E-05 and
  // exponent 0. A '-' at the very start stops the loop and leaves an empty mantissa, which throws.
  while (split != std::string_view::npos && split > 0 && (text[split - 1] == 'E' || text[split - 1] == 'e')) {
    split = text.find('-', split + 1);
  }
  if (split == std::string_view::npos) Unreadable(text);
  // Further pieces are ignored, as they always were.
  const std::string_view rest = text.substr(split + 1);
  // "0.15-4-9" reads as mantissa 0.15 and exponent 4.
  return {ParseMantissa(text.substr(0, split), text), ParseExponent(rest.substr(0, rest.find('-')), text)};
}

}  // namespace MyCurrency
