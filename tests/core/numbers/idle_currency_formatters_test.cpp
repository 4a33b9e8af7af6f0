/*
 * Runs one table-driven check over three ways of writing an amount: short letter suffixes, number
 * words and a bare power of ten. Each case pairs a formatter with an amount and the text wanted,
 * and a single test body compares them, so a new case needs just a new row. A separate test covers
 * the short form with a pattern picked by the caller.
 */
#include "core/numbers/idle_currency_formatters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/idle_currency_print.h"

namespace MyCurrency {
namespace {

// 10^k exactly as the game holds it.
IdleCurrency TenTo(int k) { return {0.1, k + 1}; }

const IdleCurrencyToShortString kShort;
const IdleCurrencyToLongString kLong;
const IdleCurrencyToExponentForm kExponent;

struct TextCase {
  // Points at one of the constants above, which live for the whole run, so copies of a case stay
  // valid.
  const IIdleCurrencyFormatter* form;
  IdleCurrency value;
  const char* text;
  // "0.5e-3 as 0": the amount to a few digits, then the text.
  friend std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.value.Value() << "e" << c.value.Exp() << " as " << (*c.text == '\0' ? "nothing" : c.text);
  }
};

class FormatterTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatterTest, Writes) {
  EXPECT_EQ(GetParam().form->ToReadbleString(GetParam().value), GetParam().text) << GetParam().value;
}

// Letter pairs start at 10^15 and step by three powers: 10^90 is 25 steps on, hence "az", and
// 10^93 rolls over to "ba". 0.45e95 is 45 times 10^93, so "45ba". The pairs end with "fz" at
// 10^480. Rounding comes after the suffix is chosen, so 999999 gives "1000K" and not "1M".
INSTANTIATE_TEST_SUITE_P(Short, FormatterTest, testing::Values(
    TextCase{&kShort, IdleCurrency::Zero, "0"},
    TextCase{&kShort, IdleCurrency(0.0005), "0"},
    TextCase{&kShort, IdleCurrency(-5), "0"},
    TextCase{&kShort, IdleCurrency(0.4), ""},
    TextCase{&kShort, IdleCurrency(0.5), "1"},
    TextCase{&kShort, IdleCurrency(999), "999"},
    TextCase{&kShort, IdleCurrency(999.5), "1000"},
    TextCase{&kShort, IdleCurrency(1000), "1K"},
    TextCase{&kShort, IdleCurrency(1500), "1.5K"},
    TextCase{&kShort, IdleCurrency(1234), "1.23K"},
    TextCase{&kShort, IdleCurrency(999999), "1000K"},
    TextCase{&kShort, IdleCurrency(15000000), "15M"},
    TextCase{&kShort, IdleCurrency(150000000), "150M"},
    TextCase{&kShort, IdleCurrency(2500000000LL), "2.5B"},
    TextCase{&kShort, TenTo(12), "1T"},
    TextCase{&kShort, TenTo(15), "1aa"},
    TextCase{&kShort, TenTo(18), "1ab"},
    TextCase{&kShort, TenTo(90), "1az"},
    TextCase{&kShort, TenTo(93), "1ba"},
    TextCase{&kShort, IdleCurrency(0.45, 95), "45ba"},
    TextCase{&kShort, TenTo(480), "1fz"},
    TextCase{&kShort, TenTo(483), "1+e483"},
    TextCase{&kShort, IdleCurrency(0.123456, 1000), "1.23+e999"}),
                         testsupport::CaseNames());

// The pattern shapes the mantissa once a suffix applies: 1234 is "1.23K" by default but "1K" with
// "#". Under a thousand it has no say, as 999.5 stays "1000" with "0.0".
TEST(ShortForm, ChosenPatternForTheMantissa) {
  const IdleCurrencyToShortString form;
  EXPECT_EQ(form.Formater(IdleCurrency(1500), "0.0"), "1.5K");
  EXPECT_EQ(form.Formater(IdleCurrency(1000), "0.0"), "1.0K");
  EXPECT_EQ(form.Formater(IdleCurrency(1234), "#"), "1K");
  EXPECT_EQ(form.Formater(IdleCurrency(999.5), "0.0"), "1000");
  EXPECT_TRUE(IdleCurrencyToShortString::oneK.Equals(IdleCurrency(1000)));
}

// An amount below one loses its leading zero here (".5"), and the words run out after 10^240,
// where the exponent form takes over.
INSTANTIATE_TEST_SUITE_P(Long, FormatterTest, testing::Values(
    TextCase{&kLong, IdleCurrency(0.0005), "0"},
    TextCase{&kLong, IdleCurrency(0.5), ".5"},
    TextCase{&kLong, IdleCurrency(999.25), "999.25"},
    TextCase{&kLong, IdleCurrency(1500), "1.5 Thousand"},
    TextCase{&kLong, IdleCurrency(25000000000000LL), "25 Trillion"},
    TextCase{&kLong, TenTo(15), "1 Quadrillion"},
    TextCase{&kLong, TenTo(18), "1 Quintillion"},
    TextCase{&kLong, TenTo(237), "1 Octoseptuagintillion"},
    TextCase{&kLong, TenTo(240), "1 Novemseptuagintillion"},
    TextCase{&kLong, TenTo(243), "1+e243"}),
                         testsupport::CaseNames());

// Exponents come in threes: 25000000 is "25+e6", not "2.5+e7".
INSTANTIATE_TEST_SUITE_P(Exponent, FormatterTest, testing::Values(
    TextCase{&kExponent, IdleCurrency(0.0005), "0"},
    TextCase{&kExponent, IdleCurrency(999), "999"},
    TextCase{&kExponent, IdleCurrency(1500), "1.5+e3"},
    TextCase{&kExponent, IdleCurrency(25000000), "25+e6"},
    TextCase{&kExponent, TenTo(300), "1+e300"}),
                         testsupport::CaseNames());

}  // namespace
}  // namespace MyCurrency
