/*
 * Checks the decimal number that the game's amounts are built on: a whole coefficient of up to 96
 * bits, a sign and a scale of 0 to 28 decimal places. Most tests are tables that parse texts,
 * apply one operation and compare the resulting text, so the number of decimals is checked along
 * with the value. What does not fit in 28 places or 96 bits is rounded, halves to even, and only a
 * whole part that is too large throws. Later tables cover conversion from and to floating point,
 * ordering, hashing and the digits handed to number patterns.
 */
#include "core/numbers/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

#include "support/case_name.h"

namespace MyCurrency {
namespace {

// 2^96 - 1, the largest coefficient, here with no decimal places.
constexpr const char* kMax = "79228162514264337593543950335";
// Marks a case that must throw. It is no number, so it cannot equal a real result.
constexpr const char* kOverflow = "overflow";

// Keeps the decimals of the text: "1.0" and "1.00" are equal numbers but print differently.
Decimal D(const char* text) { return Decimal::Parse(text); }

// ---------------------------------------------------------------------------
// Arithmetic

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  // Compared as text, so "2.50" and "2.5" are different results.
  const char* expected;  // the result's text, or kOverflow
  friend std::ostream& operator<<(std::ostream& os, const ArithmeticCase& c) {
    return os << c.a << ' ' << c.op << ' ' << c.b;
  }
};

Decimal Apply(const ArithmeticCase& c) {
  switch (c.op) {
    case '+': return D(c.a) + D(c.b);
    case '-': return D(c.a) - D(c.b);
    // An operator other than '+' and '-' multiplies, so a new kind of case needs its own branch
    // here.
    default: return D(c.a) * D(c.b);
  }
}

class DecimalArithmeticTest : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmeticTest, ExactWhileItFitsThenHalfToEven) {
  const ArithmeticCase& c = GetParam();
  // Compared through a string_view, because == on two char pointers would compare addresses and
  // not the text.
  if (std::string_view(c.expected) == kOverflow) {
    EXPECT_THROW(Apply(c), std::overflow_error);
  } else {
    EXPECT_EQ(Apply(c).ToString(), c.expected);
  }
}

// A sum keeps the larger scale of its operands, and a product adds the scales, so 1.10 × 2 is
// 2.20. A difference of zero has no minus sign but keeps its decimals. In the last case 2^64 ×
// (2^32 - 1) is 2^96 - 2^64, which still fits the 96 bits without rounding.
INSTANTIATE_TEST_SUITE_P(Exact, DecimalArithmeticTest, testing::Values(
    ArithmeticCase{"1.5", '+', "2.25", "3.75"},
    ArithmeticCase{"1.50", '+', "1", "2.50"},  // the larger scale is kept
    ArithmeticCase{"0.1", '+', "0.2", "0.3"},
    ArithmeticCase{"1", '-', "1.00", "0.00"},
    ArithmeticCase{"-5", '+', "3", "-2"},
    ArithmeticCase{"2", '-', "3.5", "-1.5"},
    ArithmeticCase{"-1.5", '-', "-1.5", "0.0"},
    ArithmeticCase{"1.5", '*', "1.5", "2.25"},
    ArithmeticCase{"1.10", '*', "2", "2.20"},
    ArithmeticCase{"-2", '*', "0.5", "-1.0"},
    ArithmeticCase{"-2", '*', "-3", "6"},
    ArithmeticCase{"0", '*', "-3", "0"},
    // An exact zero keeps the scales' sum, unless a factor needs more than
    // 32 bits or the scales add up past 47: then it is a plain zero.
    ArithmeticCase{"0.00", '*', "4294967295", "0.00"},
    ArithmeticCase{"0.00", '*', "4294967296", "0"},
    ArithmeticCase{"123456789012.5", '*', "0.0", "0"},
    ArithmeticCase{"0.00000000000000000000000", '*', "0.000000000000000000000000", "0.0000000000000000000000000000"},
    ArithmeticCase{"0.000000000000000000000000", '*', "0.000000000000000000000000", "0"},
    ArithmeticCase{kMax, '-', "1", "79228162514264337593543950334"},
    ArithmeticCase{"-79228162514264337593543950334", '-', "1", "-79228162514264337593543950335"},
    ArithmeticCase{"1.0000000000000000000000000001", '+', "1", "2.0000000000000000000000000001"},
    ArithmeticCase{"18446744073709551616", '*', "4294967295", "79228162495817593519834398720"}),
                         testsupport::CaseNames());

// 10^28 has no room left for a decimal. Adding 0.5 is a tie, so a coefficient ending in 0 stays
// and one ending in 1 goes up to 2, while 0.51 is past the half and rounds up.
// 7.0000000000000000000000000001 + 1 would need a coefficient of 8 × 10^28 + 1, above the maximum,
// so one decimal place is given up and the final 1 goes with it.
INSTANTIATE_TEST_SUITE_P(Rounded, DecimalArithmeticTest, testing::Values(
    ArithmeticCase{"10000000000000000000000000000", '+', "0.5", "10000000000000000000000000000"},
    ArithmeticCase{"10000000000000000000000000001", '+', "0.5", "10000000000000000000000000002"},
    ArithmeticCase{"10000000000000000000000000000", '+', "0.51", "10000000000000000000000000001"},
    ArithmeticCase{"10000000000000000000000000000", '-', "0.5", "10000000000000000000000000000"},
    ArithmeticCase{"7.0000000000000000000000000001", '+', "1", "8.000000000000000000000000000"},
    ArithmeticCase{"0.0000000000000000000000000001", '*', "0.5", "0.0000000000000000000000000000"},
    ArithmeticCase{"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},
    ArithmeticCase{"-0.0000000000000000000000000003", '*', "0.5", "-0.0000000000000000000000000002"},
    ArithmeticCase{"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
    ArithmeticCase{"0.6666666666666666666666666667", '*', "0.6666666666666666666666666667",
                   "0.4444444444444444444444444445"},
    ArithmeticCase{"1234567890.12345678", '*', "9876543210.98765432", "12193263113702179432.251181222"},
    ArithmeticCase{kMax, '+', "0.4", kMax},
    ArithmeticCase{kMax, '*', "0.1", "7922816251426433759354395033.5"},
    // Rounding up carries past the top: one more place goes.
    ArithmeticCase{"3.9614081257132168796771975168", '*', "2", "7.922816251426433759354395034"}),
                         testsupport::CaseNames());

// The maximum is odd, so adding 0.5 is a tie that goes up to the even 2^96 and no longer fits.
// Adding 0.4, among the rounded cases, falls back to the maximum.
INSTANTIATE_TEST_SUITE_P(Overflow, DecimalArithmeticTest, testing::Values(
    ArithmeticCase{kMax, '+', "1", kOverflow},
    ArithmeticCase{kMax, '+', "0.5", kOverflow},
    ArithmeticCase{"-79228162514264337593543950335", '-', "1", kOverflow},
    ArithmeticCase{kMax, '*', "2", kOverflow},
    ArithmeticCase{"10000000000000000000000000000", '*', "10", kOverflow},
    ArithmeticCase{"70000000000000000000000000000", '+', "10000000000000000000000000000", kOverflow}),
                         testsupport::CaseNames());

TEST(DecimalTest, IntegersConvertExactly) {
  EXPECT_EQ(Decimal(-5).ToString(), "-5");
  // The magnitude of this number is one more than a signed 64-bit integer can hold, so it cannot
  // simply be negated as one.
  EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(std::numeric_limits<unsigned long long>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(Decimal().ToString(), "0");
  // Plain integers of different types mix with a Decimal without a cast: 3 × 10 + 5.
  EXPECT_EQ((Decimal(3) * 10 + 5L).ToString(), "35");
}

// ---------------------------------------------------------------------------
// Parsing and text

struct ParseCase {
  const char* text;
  const char* expected;  // the standard text, kOverflow, or nullptr when unreadable
  friend std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << '"' << c.text << '"'; }
};

class DecimalParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParseTest, ReadsTheStandardText) {
  const ParseCase& c = GetParam();
  // The null pointer has to be ruled out first, because building a string_view from it in the next
  // test would be undefined.
  if (c.expected == nullptr) {
    EXPECT_THROW(Decimal::Parse(c.text), std::invalid_argument);
  } else if (std::string_view(c.expected) == kOverflow) {
    EXPECT_THROW(Decimal::Parse(c.text), std::overflow_error);
  } else {
    EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.expected);
  }
}

// Blanks around the number, a plus sign, leading zeros and a missing digit on one side of the
// point are accepted, and a negative zero loses its sign. Digits beyond 28 places round half to
// even: 1.5 and 2.5 units of the last place both become 2, and 0.5 becomes 0. Thirty nines round
// up to 10, which keeps only 27 places because 28 would need a coefficient of 10^29.
INSTANTIATE_TEST_SUITE_P(Readable, DecimalParseTest, testing::Values(
    ParseCase{"1.50", "1.50"},
    ParseCase{" -0.5\t", "-0.5"},
    ParseCase{"+3", "3"},
    ParseCase{".5", "0.5"},
    ParseCase{"3.", "3"},
    ParseCase{"-0", "0"},
    ParseCase{"0.000", "0.000"},
    ParseCase{"007", "7"},
    ParseCase{"-0.001", "-0.001"},
    ParseCase{kMax, kMax},
    ParseCase{"79228162514264337593543950335.4", kMax},
    ParseCase{"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
    ParseCase{"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
    ParseCase{"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
    ParseCase{"0.000000000000000000000000000051", "0.0000000000000000000000000001"},
    ParseCase{"1.23456789012345678901234567891", "1.2345678901234567890123456789"},
    ParseCase{"9.99999999999999999999999999999", "10.000000000000000000000000000"}),
                         testsupport::CaseNames());

// The first text is 2^96, one above the maximum. The second is a tie between the maximum and 2^96,
// and the even neighbour is the one out of range.
INSTANTIATE_TEST_SUITE_P(OutOfRange, DecimalParseTest, testing::Values(
    ParseCase{"79228162514264337593543950336", kOverflow},
    ParseCase{"79228162514264337593543950335.5", kOverflow},
    ParseCase{"-100000000000000000000000000000", kOverflow}),
                         testsupport::CaseNames());

// These give a different exception from numbers that are too large. Exponents, thousands
// separators, suffixes and inner spaces are not read, and a sign or a point needs at least one
// digit beside it.
INSTANTIATE_TEST_SUITE_P(Unreadable, DecimalParseTest, testing::Values(
    ParseCase{"", nullptr}, ParseCase{"  ", nullptr}, ParseCase{"abc", nullptr}, ParseCase{"1.2.3", nullptr},
    ParseCase{"1e5", nullptr}, ParseCase{"1,000", nullptr}, ParseCase{"--1", nullptr}, ParseCase{"-", nullptr},
    ParseCase{".", nullptr}, ParseCase{"1 2", nullptr}, ParseCase{"1.5k", nullptr}),
                         testsupport::CaseNames());

TEST(DecimalTest, ParseErrorNamesTheText) {
  // Caught by hand, because the message is checked as well as the type. The quotes in it show
  // where the offending text begins and ends.
  try {
    Decimal::Parse("12,5");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("'12,5'"), std::string::npos) << error.what();
  }
}

// ---------------------------------------------------------------------------
// Floating point

// The shortest text that reads back as the value, so no two cases print alike.
template <typename Float>
std::string Shortest(Float value) {
  // Enough for the shortest form of a double, which takes at most 24 characters.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  // to_chars() writes no terminating zero, so the string is bounded by the end pointer.
  return std::string(text, end);
}

struct DoubleCase {
  double value;
  const char* expected;  // kOverflow when it does not convert
  friend std::ostream& operator<<(std::ostream& os, const DoubleCase& c) {
    return os << Shortest(c.value) << " reads " << c.expected;
  }
};

class DecimalFromDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(DecimalFromDoubleTest, FifteenSignificantDigits) {
  const DoubleCase& c = GetParam();
  if (std::string_view(c.expected) == kOverflow) {
    EXPECT_THROW(Decimal::FromDouble(c.value), std::overflow_error);
    // The constructor is checked beside FromDouble(), so the two cannot drift apart.
    EXPECT_THROW(Decimal{c.value}, std::overflow_error);
  } else {
    EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected);
    EXPECT_EQ(Decimal{c.value}.ToString(), c.expected);
  }
}

// Fifteen significant digits count from the first one that is not zero: 123456789.123456789 has
// nine before the point and keeps six after it. Numbers near the bottom are also limited to 28
// places, so 1.5e-28 is a tie that rounds to 2e-28. 7.9e28 fits and 8e28 does not. Infinities and
// NaN raise the same exception as a number that is too large.
INSTANTIATE_TEST_SUITE_P(Doubles, DecimalFromDoubleTest, testing::Values(
    DoubleCase{0.1, "0.1"},
    DoubleCase{1.0 / 3.0, "0.333333333333333"},
    DoubleCase{2.0 / 3.0, "0.666666666666667"},
    DoubleCase{123456789.123456789, "123456789.123457"},
    DoubleCase{static_cast<double>(0.1f), "0.100000001490116"},  // a float widened keeps its binary tail
    DoubleCase{1e20, "100000000000000000000"},
    DoubleCase{-2.5, "-2.5"},
    DoubleCase{-0.0, "0"},
    DoubleCase{1e-29, "0"},  // below 2^-95: a plain zero
    DoubleCase{1.5e-28, "0.0000000000000000000000000002"},
    DoubleCase{7.9e28, "79000000000000000000000000000"},
    DoubleCase{1e30, kOverflow},
    DoubleCase{-1e134, kOverflow},  // its scale is beyond the table of powers of ten
    DoubleCase{std::numeric_limits<double>::max(), kOverflow},
    DoubleCase{-8e28, kOverflow},
    DoubleCase{7.9228162514264337e28, kOverflow},  // 2^96: scaled by 10^-15 and ×10, a tie that rounds up past the top
    // The scaling in double arithmetic and half-to-even rounding decide the
    // last digit, not a correctly rounded text.
    DoubleCase{6890702143726.2656, "6890702143726.26"},
    DoubleCase{999.123456789012345, "999.123456789012"},  // below 10^14 after scaling: one more place
    DoubleCase{1234567890123455.0, "1234567890123460"},   // scaled to ...5.5: half to even, up
    DoubleCase{1234567890123465.0, "1234567890123460"},   // scaled to ...6.5: half to even, down
    DoubleCase{123456789012345678901234.0, "123456789012346000000000"},
    DoubleCase{3e-28, "0.0000000000000000000000000003"},
    DoubleCase{std::numeric_limits<double>::infinity(), kOverflow},
    DoubleCase{-std::numeric_limits<double>::infinity(), kOverflow},
    DoubleCase{std::numeric_limits<double>::quiet_NaN(), kOverflow}),
                         testsupport::CaseNames());

struct FloatCase {
  float value;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const FloatCase& c) {
    return os << Shortest(c.value) << " reads " << c.expected;
  }
};

class DecimalFromFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(DecimalFromFloatTest, SevenSignificantDigits) {
  const FloatCase& c = GetParam();
  if (std::string_view(c.expected) == kOverflow) {
    EXPECT_THROW(Decimal::FromFloat(c.value), std::overflow_error);
  } else {
    EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected);
  }
}

// Seven significant digits, so the binary tail of 0.1f disappears. 16777217 is 2^24 + 1, which a
// float cannot hold. It is stored as 16777216 and seven digits of that make 16777220.
INSTANTIATE_TEST_SUITE_P(Floats, DecimalFromFloatTest, testing::Values(
    FloatCase{0.1f, "0.1"},
    FloatCase{1.0f / 3.0f, "0.3333333"},
    FloatCase{16777217.0f, "16777220"},
    FloatCase{1e6f, "1000000"},
    FloatCase{1e27f, "1000000000000000000000000000"},
    FloatCase{-1.5f, "-1.5"},
    FloatCase{1e30f, kOverflow},
    FloatCase{std::numeric_limits<float>::infinity(), kOverflow},
    FloatCase{std::numeric_limits<float>::quiet_NaN(), kOverflow}),
                         testsupport::CaseNames());

TEST(DecimalTest, ConvertsToTheNearestDoubleAndFloat) {
  EXPECT_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_EQ(D("-1.50").ToDouble(), -1.5);
  // The nearest double is 2^96, one above the decimal's own value. The literal rounds to the same
  // double.
  EXPECT_EQ(D(kMax).ToDouble(), 79228162514264337593543950335.0);
  // Beyond 2^53 the coefficient rounds to a double first: one unit above 1/3.
  EXPECT_EQ(D("0.3333333333333333333333333333").ToDouble(), 0.33333333333333337);
  EXPECT_EQ(D("123456789012345.67890").ToDouble(), 123456789012345.67);  // beyond 2^53 as well
  EXPECT_EQ(D("0.0000000000000000123456789").ToDouble(), 1.23456789e-17);  // scale 25: by the double 10^25
  EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
  // Halfway between the floats 16777216 and 16777218, so it goes to the one with the even
  // significand.
  EXPECT_EQ(D("16777217").ToFloat(), 16777216.0f);
  EXPECT_EQ(Decimal().ToDouble(), 0.0);
}

// Coefficients below 2^53 with scales up to 22 are exact doubles, so one
// division gives what reading the exact text gives, up to both edges.
TEST(DecimalTest, TheShortcutToDoubleAgreesWithTheExactText) {
  // A fixed seed gives the same 20000 numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 53);  // up to the 2^53 edge
    // bits runs from 1 to 53, so the shift is between 11 and 63 and stays short of 64, which would
    // be undefined. Drawing the width first makes short coefficients as common as long ones.
    const std::uint64_t low = random() >> (64 - bits);
    const int scale = static_cast<int>(random() % 23);     // up to the 10^22 edge
    const Decimal value = Decimal::FromParts(random() % 2 == 0, 0, low, scale);
    const std::string text = value.ToString();
    // strtod() reads the exact decimal text and serves as the reference. The assertion ends the
    // loop at the first difference, with the failing text.
    ASSERT_EQ(value.ToDouble(), std::strtod(text.c_str(), nullptr)) << text;
  }
}

// ---------------------------------------------------------------------------
// Comparison, hashing, rounding

struct OrderCase {
  const char* a;
  const char* b;
  int expected;  // sign of a - b
  friend std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.a << " vs " << c.b; }
};

class DecimalOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(DecimalOrderTest, ComparesNumbersNotTexts) {
  const OrderCase& c = GetParam();
  const Decimal a = D(c.a);
  const Decimal b = D(c.b);
  // One expected sign is held against three operators, so exactly one of equal, less and greater
  // may be true.
  EXPECT_EQ(a == b, c.expected == 0);
  EXPECT_EQ(a < b, c.expected < 0);
  EXPECT_EQ(a > b, c.expected > 0);
  // Numbers that compare equal must hash alike, whatever their decimals, or a hash table would
  // fail to find a key written as 1.0 when asked for 1.00.
  if (c.expected == 0) {
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(std::hash<Decimal>{}(a), std::hash<Decimal>{}(b));
  }
}

// Comparing the bare coefficients would go wrong: 1.01 has 101 and 1.1 has 11, yet 1.01 is the
// smaller once both have two decimals. The last pair has equal magnitudes, so the sign alone
// decides it.
INSTANTIATE_TEST_SUITE_P(Pairs, DecimalOrderTest, testing::Values(
    OrderCase{"1.0", "1.00", 0},
    OrderCase{"1", "1.0000000000000000000000000000", 0},
    OrderCase{"0", "-0.000", 0},
    OrderCase{"-2.50", "-2.5", 0},
    OrderCase{"1500", "1500.000", 0},
    OrderCase{"1.01", "1.1", -1},
    OrderCase{"-1", "0.5", -1},
    OrderCase{"-2", "-1.5", -1},
    OrderCase{"1.10", "1.09", 1},
    OrderCase{"0.0000000000000000000000000001", "0", 1},
    OrderCase{"-0.0000000000000000000000000001", "0", -1},
    OrderCase{kMax, "79228162514264337593543950334", 1},
    OrderCase{"7922816251426433759354395033.5", "7922816251426433759354395033.4", 1},
    OrderCase{"-79228162514264337593543950335", kMax, -1}),
                         testsupport::CaseNames());

// A hash may collide in general, so these are chosen pairs. They differ in the sign, the scale and
// the coefficient in turn.
TEST(DecimalTest, DifferentValuesRarelyShareAHash) {
  EXPECT_NE(D("1").Hash(), D("-1").Hash());
  EXPECT_NE(D("1").Hash(), D("0.1").Hash());
  EXPECT_NE(D("1").Hash(), D("2").Hash());
  // 2^64 has nothing but zeros in its low 64 bits, so a hash that left out the upper part of the
  // coefficient would give it the same value as 0.
  EXPECT_NE(D("18446744073709551616").Hash(), D("0").Hash());
}

struct RoundCase {
  const char* value;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const RoundCase& c) { return os << c.value; }
};

class DecimalRoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRoundTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(D(GetParam().value).RoundToInteger().ToString(), GetParam().expected);
}

// 2.5 and 3.5 go to 2 and 4, while 2.51 is past the half and goes to 3. -0.4 becomes a zero
// without a minus sign. The last two cases carry the same largest coefficient, once with 28
// decimals and once with none.
INSTANTIATE_TEST_SUITE_P(Values, DecimalRoundTest, testing::Values(
    RoundCase{"2.5", "2"}, RoundCase{"3.5", "4"}, RoundCase{"-2.5", "-2"}, RoundCase{"-3.5", "-4"},
    RoundCase{"2.51", "3"}, RoundCase{"0.5", "0"}, RoundCase{"1.5", "2"}, RoundCase{"-0.4", "0"},
    RoundCase{"7.000", "7"}, RoundCase{"0.4999999999999999999999999999", "0"},
    RoundCase{"7.9228162514264337593543950335", "8"}, RoundCase{kMax, kMax}),
                         testsupport::CaseNames());

// ---------------------------------------------------------------------------
// Digits for number patterns

struct PatternCase {
  const char* value;
  const char* pattern;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const PatternCase& c) {
    return os << c.value << " with " << c.pattern;
  }
};

class DecimalPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(DecimalPatternTest, FormatsFromItsOwnDigits) {
  const PatternCase& c = GetParam();
  // The pattern works on the decimal's own digits and not on a double, so no binary rounding comes
  // in between.
  EXPECT_EQ(FormatPattern(D(c.value).Digits(), c.pattern), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, DecimalPatternTest, testing::Values(
    PatternCase{"1.50", "0.##", "1.5"},
    PatternCase{"1234.5", "#,##0", "1,235"},
    PatternCase{"0.005", "0.##", "0.01"},
    PatternCase{"-0.0100", "0.##", "-0.01"},
    PatternCase{"0.000", "0.##", "0"},
    PatternCase{"1.005", "0.##", "1.01"},  // exact: a double would read 1.00499999…
    PatternCase{kMax, "#,##0", "79,228,162,514,264,337,593,543,950,335"}),
                         testsupport::CaseNames());

TEST(DecimalTest, DigitsDropTrailingZeros) {
  const DecimalDigits number = D("-12.3400").Digits();
  EXPECT_TRUE(number.negative);
  EXPECT_EQ(number.digits, "1234");
  // Counts the digits that stand before the decimal point, so "1234" with 2 means 12.34.
  EXPECT_EQ(number.point, 2);
  // Zero has no digits at all, so code that reads the first digit has to check for this.
  EXPECT_TRUE(Decimal::Parse("0.00").Digits().digits.empty());
}

TEST(DecimalTest, PowersOfTen) {
  EXPECT_EQ(Decimal::PowerOfTen(0).ToString(), "1");
  EXPECT_EQ(Decimal::PowerOfTen(28).ToString(), "10000000000000000000000000000");
  // 10^28 is the largest power of ten below the maximum, so the accepted exponents end there and
  // begin at 0.
  EXPECT_THROW(Decimal::PowerOfTen(29), std::out_of_range);
  EXPECT_THROW(Decimal::PowerOfTen(-1), std::out_of_range);
  EXPECT_EQ(Decimal::MaxValue().ToString(), kMax);
  // The sign is kept apart from the coefficient, so the range is symmetric and the maximum can be
  // negated without overflow, unlike a built-in signed integer's minimum.
  EXPECT_EQ(Decimal::MinValue(), -Decimal::MaxValue());
}

}  // namespace
}  // namespace MyCurrency
