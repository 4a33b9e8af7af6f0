/*
 * Converts amounts both ways between text and numbers. Reading splits the text into digits and a
 * suffix, looks the suffix up in a map and scales the number by the magnitude found; writing picks
 * the first band the number reaches, moves the decimal point and applies that band's pattern. The
 * suffix map is one static object, filled on first use.
 */
#include "core/numbers/currency_converter.h"

#include <array>
#include <charconv>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "core/numbers/number_pattern.h"
#include "platform/log/log.h"

namespace MyCurrency {
namespace {

constexpr std::string_view kModule = "CURRENCY";
constexpr std::string_view kPercentPattern = "0.##\\%";

// Invariant (ASCII) case mapping.
std::string WithCase(std::string_view text, bool upper) {
  std::string out(text);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Every other magnitude parses but multiplies by a float too large for the
// type, so its amounts saturate.
constexpr std::array<float, 11> kMillionUpwards = {1e6f,  1e9f,  1e12f, 1e15f, 1e18f, 1e21f,
                                                   1e24f, 1e27f, 1e30f, 1e33f, 1e36f};

struct Band {
  int threshold;  // powers of ten
  int divisor;
  std::string_view pattern;
};

// Highest threshold first, because FormatNumberCurrency takes the first match. Units from M to SP
// have two bands, with two decimals below a hundred units and one from there on: 12340000 reads
// 12.34M and 123400000 reads 123.4M.
constexpr std::array<Band, 17> kBands = {{
    {27, 27, "0.##OT"}, {26, 24, "0.#SP"}, {24, 24, "0.##SP"}, {23, 21, "0.#SX"}, {21, 21, "0.##SX"},
    {20, 18, "0.#QU"},  {18, 18, "0.##QU"}, {17, 15, "0.#Q"},  {15, 15, "0.##Q"},  {14, 12, "0.#T"},
    {12, 12, "0.##T"},  {11, 9, "0.#B"},    {9, 9, "0.##B"},   {8, 6, "0.#M"},     {6, 6, "0.##M"},
    {5, 3, "0.#k"},     {4, 3, "0.##k"},
}};

bool& MappingFilled() {
  static bool filled = false;
  return filled;
}

CurrencyConverter::Mapping& MappingStorage() {
  static CurrencyConverter::Mapping storage;
  return storage;
}

}  // namespace

CurrencyConverter::Mapping& CurrencyConverter::mapping() {
  if (!MappingFilled()) UpdateMapping();
  return MappingStorage();
}

void CurrencyConverter::UpdateMapping() {
  // Set before filling, because AddIntoMap calls mapping(), which would otherwise call back here
  // without end.
  MappingFilled() = true;
  // Starting empty, a repeated call drops entries added since the last one.
  MappingStorage() = Mapping();
  AddIntoMap("k", "THOUSAND", CurrencyDigits::THOUSAND);
  AddIntoMap("m", "MILLION", CurrencyDigits::MILLION);
  AddIntoMap("b", "BILLION", CurrencyDigits::BILLION);
  AddIntoMap("t", "TRILLION", CurrencyDigits::TRILLION);
  AddIntoMap("q", "QUADRILLION", CurrencyDigits::QUADRILLION);
  AddIntoMap("qu", "QUINTILLION", CurrencyDigits::QUINTILLION);
  AddIntoMap("sx", "SEXTILLION", CurrencyDigits::SEXTILLION);
}

void CurrencyConverter::AddIntoMap(const std::string& value0, const std::string& value1, CurrencyDigits digits) {
  Mapping& map = mapping();
  // Stores four spellings, such as k, K, thousand and THOUSAND; mixed case like Thousand is not
  // found.
  for (const std::string* value : {&value0, &value1}) {
    map[WithCase(*value, false)] = digits;
    map[WithCase(*value, true)] = digits;
  }
}

CurrencyDigits CurrencyConverter::GetEnumFromString(std::string_view input) {
  if (input.empty()) return CurrencyDigits::ONE;
  const Mapping& map = mapping();
  const auto found = map.find(std::string(input));
  if (found != map.end()) return found->second;

  const std::out_of_range failure("amount suffix '" + std::string(input) +
                                  "' is not known; use k, m, b, t, q, qu or sx (or the upper-case forms or names)");
  platform::Log::Error(kModule, input);
  platform::Log::Error(kModule, std::string(failure.what()) + " : " + std::string(input));
  throw failure;
}

Coin CurrencyConverter::GetParseValue(std::string_view input) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  // For blank text the search gives npos, and min turns that into the whole length.
  input.remove_prefix(std::min(input.find_first_not_of(kSpace), input.size()));
  // On empty text npos + 1 wraps to 0, so nothing is removed.
  input.remove_suffix(input.size() - (input.find_last_not_of(kSpace) + 1));

  std::string number;
  std::string suffix;
  // Digits and dots are gathered wherever they stand and the rest is the suffix: 1.5k gives 1.5
  // and k, while 1,000 or -5 leaves a suffix the map does not know, which throws.
  for (char c : input) ((c >= '0' && c <= '9') || c == '.' ? number : suffix) += c;

  float value = 0;
  const char* end = number.data() + number.size();
  // The number must be used up to its end, so 1.2.3 or a lone k counts as 0. When out of range,
  // from_chars leaves `value` alone, so a non-zero digit before the dot decides that it was too
  // large.
  const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range && stop == end) {
    // Too large saturates the amount; too small is 0.
    const std::string_view integer = std::string_view(number).substr(0, number.find('.'));
    value = integer.find_first_not_of('0') != std::string_view::npos ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || stop != end) {
    value = 0;
  }
  return CurrencyFrom(GetEnumFromString(suffix), value);
}

// Magnitudes 2 to 4 multiply by 10, 100 and 1000, and 5 to 15 index the table (5 is 1e6, 15 is
// 1e36). Those outside 2 to 24 leave the number as it is.
Coin CurrencyConverter::CurrencyFrom(CurrencyDigits digits, float value) {
  Coin coin(static_cast<double>(value));
  const int d = static_cast<int>(digits);
  if (d == 2) {
    coin.Multiply(10);
  } else if (d == 3) {
    coin.Multiply(100);
  } else if (d == 4) {
    coin.Multiply(1000);
  } else if (d >= 5 && d <= 15) {
    coin.Multiply(kMillionUpwards[static_cast<std::size_t>(d - 5)]);
  } else if (d >= 16 && d <= 24) {
    // Infinity does not convert to a decimal, so Multiply leaves the coin at MAX_LIMIT, even for
    // 0.
    coin.Multiply(std::numeric_limits<float>::infinity());
  }
  return coin;
}

std::string CurrencyConverter::ToCurrencyFormat(std::int64_t value) { return FormatNumberCurrency(Decimal(value)); }
std::string CurrencyConverter::ToCurrencyFormat(int value) { return FormatNumberCurrency(Decimal(value)); }
std::string CurrencyConverter::ToCurrencyFormat(const Decimal& value) { return FormatNumberCurrency(value); }

std::string CurrencyConverter::FormatNumberCurrency(const Decimal& num) {
  DecimalDigits digits = num.Digits();
  for (const Band& band : kBands) {
    if (num >= Decimal::PowerOfTen(band.threshold)) {
      digits.point -= band.divisor;  // an exact division by the power of ten
      return FormatPattern(digits, band.pattern);
    }
  }
  // Reached below 10000 and by negative numbers of any size, which meet no threshold: 9999 reads
  // 9,999.
  return FormatPattern(digits, "#,##0");
}

std::string CurrencyConverter::ToPercentage(int value) { return ToPercentage(Decimal(value)); }
// A float is formatted directly, without passing through Decimal.
std::string CurrencyConverter::ToPercentage(float value) { return FormatFloat(value, kPercentPattern); }
std::string CurrencyConverter::ToPercentage(std::int64_t value) { return ToPercentage(Decimal(value)); }
std::string CurrencyConverter::ToPercentage(const Decimal& value) {
  return FormatPattern(value.Digits(), kPercentPattern);
}

std::ostream& operator<<(std::ostream& os, CurrencyDigits digits) {
  return os << "CurrencyDigits(" << static_cast<int>(digits) << ')';
}

}  // namespace MyCurrency
