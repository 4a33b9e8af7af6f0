/*
 * Pins down an amount stored as a mantissa and a power of ten: converting in and out, arithmetic,
 * display form, ordering, hashing and saved text. Two kinds of equality run through it: Equals
 * compares the stored pair, while == and Compare go by value, so 1e0 and 0.1e1 are equal under one
 * and not the other. Tables of cases feed small parameterised tests, and randomised tests hold the
 * faster conversion and comparison to slower reference rules. The text tests swap a formatter
 * shared by the whole class and must put it back.
 */
#include "core/numbers/idle_currency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/numbers/idle_currency_formatters.h"
#include "support/case_name.h"
#include "support/idle_currency_print.h"

namespace MyCurrency {
namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMaxExp = std::numeric_limits<std::int32_t>::max();

// A result and the exact mantissa and exponent it must hold.
struct PairCase {
  const char* name;
  // Computed while the case list is built, before the test bodies run, so an operation expected to
  // throw does not belong in this table.
  IdleCurrency got;
  IdleCurrency expected;
  friend std::ostream& operator<<(std::ostream& os, const PairCase& c) { return os << c.name; }
};

class ExactPairTest : public testing::TestWithParam<PairCase> {};

// Equals is used in place of == so that a result in the wrong form fails: 1.0e0 would pass ==
// against 0.1e1.
TEST_P(ExactPairTest, HoldsMantissaAndExponent) {
  const PairCase& c = GetParam();
  EXPECT_TRUE(c.got.Equals(c.expected)) << c.name << ": got " << c.got << ", expected " << c.expected;
}

// A number of 1 or more is divided by ten until it is below 1, and the exponent counts the
// divisions: 1500 becomes 0.15 with exponent 4, and 1 becomes 0.1 with exponent 1. Negatives and
// numbers below 1 are stored untouched with exponent 0. The two-argument constructor does no
// normalising, which lets the other tests build odd pairs on purpose.
INSTANTIATE_TEST_SUITE_P(Conversions, ExactPairTest, testing::Values(
    PairCase{"int 0", IdleCurrency(0), {0.0, 0}},
    PairCase{"int 10", IdleCurrency(10), {0.1, 2}},
    PairCase{"int 7", IdleCurrency(7), {0.7, 1}},
    PairCase{"int -5 kept", IdleCurrency(-5), {-5.0, 0}},
    PairCase{"long long -5 kept", IdleCurrency(-5LL), {-5.0, 0}},
    PairCase{"double 1500", IdleCurrency(1500.0), {0.15, 4}},
    PairCase{"double 1 is one tenth", IdleCurrency(1.0), {0.1, 1}},
    PairCase{"double below 1 kept", IdleCurrency(0.05), {0.05, 0}},
    PairCase{"double negative kept", IdleCurrency(-1500.0), {-1500.0, 0}},
    PairCase{"decimal through its double", IdleCurrency(Decimal::Parse("1500.5")), IdleCurrency(1500.5)},
    PairCase{"decimal below 1 kept", IdleCurrency(Decimal::Parse("-0.25")), {-0.25, 0}},
    PairCase{"float 0.05 kept", IdleCurrency(0.05f), {static_cast<double>(0.05f), 0}},
    PairCase{"unsigned 0", IdleCurrency(0u), {0.0, 0}},
    PairCase{"unsigned 7", IdleCurrency(7u), {0.7, 1}},
    PairCase{"byte 250", IdleCurrency(static_cast<unsigned char>(250)), {0.25, 3}},
    PairCase{"ulong 1500", IdleCurrency(1500ULL), {0.15, 4}},
    PairCase{"true", IdleCurrency(true), {1.0, 0}},
    PairCase{"false", IdleCurrency(false), {0.0, 0}},
    PairCase{"+infinity is the largest double", IdleCurrency(kInf), IdleCurrency(kMaxDouble)},
    PairCase{"-infinity kept", IdleCurrency(-kInf), {-kInf, 0}},
    PairCase{"pair kept as given", IdleCurrency(15.0, -3), {15.0, -3}}),
                         testsupport::CaseNames());

// With exponents 17 or more apart the smaller operand is dropped and the larger comes back in its
// own form, even unnormalised as 5.0e30. At a gap of 16, 0.1e1 still counts: it adds 1e-17 to a
// mantissa of 0.1, enough to change its last bit. Close operands with a negative result give zero
// (100 - 200), but a dropped operand leaves the sign alone, so 1 - 10^20 is -0.1e21. Products and
// quotients by a negative also give zero, while unary minus and the absolute value touch nothing
// but the sign.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ExactPairTest, testing::Values(
    PairCase{"zero + x", IdleCurrency::Zero + IdleCurrency(0.5, 3), {0.5, 3}},
    PairCase{"x + zero", IdleCurrency(0.5, 3) + IdleCurrency::Zero, {0.5, 3}},
    PairCase{"carry", IdleCurrency(0.75, 1) + IdleCurrency(0.5, 1), {0.125, 2}},
    PairCase{"x - x", IdleCurrency(0.5, 3) - IdleCurrency(0.5, 3), {0.0, 0}},
    PairCase{"100 - 200", IdleCurrency(100) - IdleCurrency(200), {0.0, 0}},
    PairCase{"gap 20 drops 1", IdleCurrency(0.1, 21) - IdleCurrency(1), {0.1, 21}},
    PairCase{"gap 17 drops 1", IdleCurrency(0.1, 18) + IdleCurrency(1), {0.1, 18}},
    PairCase{"gap 16 adds in", IdleCurrency(0.1, 17) + IdleCurrency(0.1, 1), {0.1 + 1e-17, 17}},
    PairCase{"big keeps its own form", IdleCurrency(5.0, 30) + IdleCurrency(0.5, 2), {5.0, 30}},
    PairCase{"1 - 10^20 is minus 10^20", IdleCurrency(1) - IdleCurrency(0.1, 21), {-0.1, 21}},
    PairCase{"product", IdleCurrency(0.5, 3) * IdleCurrency(0.4, 2), {0.2, 5}},
    PairCase{"x * 0", IdleCurrency(0.5, 3) * IdleCurrency::Zero, {0.0, 0}},
    PairCase{"x * -2", IdleCurrency(0.5, 3) * IdleCurrency(-2), {0.0, 0}},
    PairCase{"x / -2", IdleCurrency(0.5, 3) / IdleCurrency(-2), {0.0, 0}},
    PairCase{"quotient", IdleCurrency(0.5, 3) / IdleCurrency(0.25, 1), {0.2, 3}},
    PairCase{"exponent saturates, never wraps", IdleCurrency(0.5, kMaxExp) * IdleCurrency(0.5, kMaxExp),
             {0.25, kMaxExp}},
    PairCase{"infinite mantissa normalises as the largest double",
             IdleCurrency(1e308, 0) + IdleCurrency(1e308, 0), IdleCurrency::Normalised(kMaxDouble, 0)},
    PairCase{"int on the right", IdleCurrency(0.5, 3) + 500, {0.1, 4}},
    PairCase{"int on the left", 2 * IdleCurrency(0.5, 3), {0.1, 4}},
    PairCase{"float on the right", IdleCurrency(0.5, 3) * 0.5f, {0.25, 3}},
    PairCase{"float on the left", 1000.0f - IdleCurrency(0.5, 3), {0.5, 3}},
    PairCase{"unary minus keeps the exponent", -IdleCurrency(15.0, 2), {-15.0, 2}},
    PairCase{"abs", IdleCurrency::Abs(IdleCurrency(-15.0, 2)), {15.0, 2}},
    PairCase{"to abs", IdleCurrency(-0.5, -4).ToAbs(), {0.5, -4}}),
                         testsupport::CaseNames());

// Simplify normalises in place.
IdleCurrency Simplified(IdleCurrency value) {
  // Works on a copy, so that an in-place method can be used inside a table row.
  value.Simplify();
  return value;
}

// The value stays the same while the mantissa moves into the range from 0.1 up to 1: 15e0 becomes
// 0.15e2, and 0.025e3 becomes 0.25e2. A negative amount is not rescaled but replaced by plain
// zero, dropping its exponent too.
INSTANTIATE_TEST_SUITE_P(Simplify, ExactPairTest, testing::Values(
    PairCase{"down", Simplified({15.0, 0}), {0.15, 2}},
    PairCase{"up", Simplified({0.025, 3}), {0.25, 2}},
    PairCase{"normal kept", Simplified({0.5, 3}), {0.5, 3}},
    PairCase{"negative is zero", Simplified({-3.0, 4}), {0.0, 0}}),
                         testsupport::CaseNames());

// The value goes 500, 1000, 2000, 1000, 500, with int, float and IdleCurrency on the right, so the
// mixed-type overloads are covered as well.
TEST(IdleCurrencyArithmetic, CompoundFormsMatchTheOperators) {
  IdleCurrency value(0.5, 3);
  value += 500;
  value *= 2.0f;
  value -= IdleCurrency(1000);
  value /= 2;
  EXPECT_DOUBLE_EQ(value.RealValue(), 500) << value;
}

TEST(IdleCurrencyArithmetic, NegateFlipsInPlace) {
  IdleCurrency value(0.5, 3);
  // Flipping the sign does not normalise; if it did, the negative amount would turn into zero and
  // both checks below would fail.
  value.Negate();
  EXPECT_TRUE(value.Equals(IdleCurrency(-0.5, 3)));
  EXPECT_LT(value, IdleCurrency::Zero);
}

TEST(IdleCurrencyArithmetic, DividingByZeroFails) {
  // Besides zero mantissas with and without an exponent, 0.5e-400 counts as a zero divisor: its
  // mantissa is not zero, but its real value is far below the smallest double.
  for (const IdleCurrency zero : {IdleCurrency::Zero, IdleCurrency(0.0, 12), IdleCurrency(0.5, -400)}) {
    try {
      (void)(IdleCurrency(5) / zero);
      // Reached when the division returns normally. A try block is used rather than EXPECT_THROW
      // because the message text is checked too.
      ADD_FAILURE() << "no error dividing by " << zero;
    } catch (const std::domain_error& error) {
      EXPECT_STREQ(error.what(), "Attempted to divide by zero.");
    }
  }
}

// Results that are not exact in binary: their real value.
struct ApproxCase {
  const char* name;
  IdleCurrency got;
  double expected;
  friend std::ostream& operator<<(std::ostream& os, const ApproxCase& c) { return os << c.name; }
};

class ApproxTest : public testing::TestWithParam<ApproxCase> {};

// The real value may be off by a few units in the last place, but the form may not: a nonzero
// result must have its mantissa in the range from 0.1 up to 1.
TEST_P(ApproxTest, RealValue) {
  const ApproxCase& c = GetParam();
  EXPECT_DOUBLE_EQ(c.got.RealValue(), c.expected) << c.name << ": " << c.got;
  if (c.got.Value() != 0) {
    EXPECT_TRUE(c.got.Value() >= 0.1 && c.got.Value() < 1) << c.name << " not normal";
  }
}

// 2 * 3 multiplies 0.2 by 0.3 at exponent 2, giving 0.06, which must shift to 0.6e1. 6 / 2 gives
// 0.6 / 0.2 = 3 at exponent 0, which must shift the other way to 0.3e1.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ApproxTest, testing::Values(
    ApproxCase{"product needs a shift", IdleCurrency(2) * IdleCurrency(3), 6},
    ApproxCase{"quotient needs a shift", IdleCurrency(6) / IdleCurrency(2), 3},
    ApproxCase{"sum of unlike exponents", IdleCurrency(1234) + IdleCurrency(66), 1300},
    ApproxCase{"difference", IdleCurrency(1234) - IdleCurrency(234), 1000},
    ApproxCase{"below one", IdleCurrency(0.05) + IdleCurrency(0.05), 0.1},
    ApproxCase{"zero plus a small value", IdleCurrency::Zero + IdleCurrency(0.5, -2), 0.005}),
                         testsupport::CaseNames());

// ---- conversion to numbers --------------------------------------------------

struct ToNumberCase {
  const char* name;
  // Kept as a callable so that the conversion runs inside the test body, where an overflow can be
  // caught as the expected outcome.
  std::function<double()> convert;
  double expected;  // NaN: fails with std::overflow_error
  friend std::ostream& operator<<(std::ostream& os, const ToNumberCase& c) { return os << c.name; }
};

class ToNumberTest : public testing::TestWithParam<ToNumberCase> {};

TEST_P(ToNumberTest, ConvertsOrOverflows) {
  const ToNumberCase& c = GetParam();
  // NaN compares unequal to everything, itself included, so the marker for an expected overflow
  // has to be found with isnan.
  if (std::isnan(c.expected)) {
    EXPECT_THROW(c.convert(), std::overflow_error) << c.name;
  } else {
    EXPECT_EQ(c.convert(), c.expected) << c.name;
  }
}

template <class T>
std::function<double()> As(IdleCurrency value) {
  // The inner cast is the conversion under test; the outer one just widens its result so that one
  // table can hold many target types. The amount is captured by value and outlives the row that
  // made it.
  return [value] { return static_cast<double>(static_cast<T>(value)); };
}

// Integers truncate toward zero and fail outside their range, except that exactly 2^63 and 2^64
// give the largest long long and unsigned long long; those limits round to the same doubles, hence
// the casts in the expected values. For floating targets the exponent decides first: 0.1e308 fails
// although 1e307 would fit a double, and 50e37 passes the limit of 37 for float but is too large,
// so it becomes infinity. Bool looks at the mantissa alone, so 0.5e-400 is true.
INSTANTIATE_TEST_SUITE_P(Targets, ToNumberTest, testing::Values(
    ToNumberCase{"2.9 to int truncates", As<int>(IdleCurrency(2.9)), 2},
    ToNumberCase{"-2.9 to int truncates", As<int>(IdleCurrency(-2.9)), -2},
    ToNumberCase{"3e9 to int", As<int>(IdleCurrency(3000000000LL)), kNaN},
    ToNumberCase{"3e9 to uint", As<unsigned>(IdleCurrency(3000000000LL)), 3000000000.0},
    ToNumberCase{"int lowest", As<int>(IdleCurrency(-2147483648.0, 0)), -2147483648.0},
    ToNumberCase{"255 to byte", As<unsigned char>(IdleCurrency(255)), 255},
    ToNumberCase{"256 to byte", As<unsigned char>(IdleCurrency(256)), kNaN},
    ToNumberCase{"-1 to byte", As<unsigned char>(IdleCurrency(-1)), kNaN},
    ToNumberCase{"-32769 to short", As<short>(IdleCurrency(-32769)), kNaN},
    ToNumberCase{"65535 to char", As<char16_t>(IdleCurrency(65535.0, 0)), 65535},
    ToNumberCase{"2^63 to long is the largest long", As<long long>(IdleCurrency(9223372036854775808.0, 0)),
                 static_cast<double>(std::numeric_limits<long long>::max())},
    ToNumberCase{"-2^63 to long", As<long long>(IdleCurrency(-9223372036854775808.0, 0)), -9223372036854775808.0},
    ToNumberCase{"past 2^63 to long", As<long long>(IdleCurrency(9.2233720368547778e18, 0)), kNaN},
    ToNumberCase{"2^64 to ulong is the largest ulong", As<unsigned long long>(IdleCurrency(18446744073709551616.0, 0)),
                 static_cast<double>(std::numeric_limits<unsigned long long>::max())},
    ToNumberCase{"past 2^64 to ulong", As<unsigned long long>(IdleCurrency(1.8446744073709556e19, 0)), kNaN},
    ToNumberCase{"zero mantissa of any exponent to int", As<int>(IdleCurrency(0.0, 400)), 0},
    ToNumberCase{"zero mantissa of a huge exponent to ulong", As<unsigned long long>(IdleCurrency(0.0, 400)), kNaN},
    ToNumberCase{"NaN to int", As<int>(IdleCurrency(kNaN, 0)), kNaN},
    ToNumberCase{"exponent 307 to double", As<double>(IdleCurrency(0.5, 307)), 0.5e307},
    ToNumberCase{"exponent 308 to double", As<double>(IdleCurrency(0.1, 308)), kNaN},
    ToNumberCase{"zero of exponent 308 to double", As<double>(IdleCurrency(0.0, 308)), 0},
    ToNumberCase{"exponent 37 to float", As<float>(IdleCurrency(0.5, 37)), static_cast<double>(0.5e37f)},
    ToNumberCase{"exponent 38 to float", As<float>(IdleCurrency(0.5, 38)), kNaN},
    ToNumberCase{"past the float range is infinity", As<float>(IdleCurrency(50.0, 37)), kInf},
    ToNumberCase{"bool of a tiny value", As<bool>(IdleCurrency(0.5, -400)), 1},
    ToNumberCase{"bool of a zero mantissa", As<bool>(IdleCurrency(0.0, 5)), 0}),
                         testsupport::CaseNames());

// Unlike the cast to double, which throws from exponent 308 on for a nonzero mantissa, RealValue
// answers with the largest double there, even for 0.1e308.
TEST(IdleCurrencyRealValue, LargestDoubleBeyondExponent307) {
  EXPECT_EQ(IdleCurrency(0.1, 308).RealValue(), kMaxDouble);
  EXPECT_DOUBLE_EQ(IdleCurrency(0.15, 4).RealValue(), 1500);
  EXPECT_DOUBLE_EQ(IdleCurrency(0.5, -3).RealValue(), 0.0005);
}

// The exponent plays no part: a tiny positive amount still has sign 1, and a zero mantissa has
// sign 0 whatever its exponent.
TEST(IdleCurrencySign, BySignOfMantissa) {
  EXPECT_EQ(IdleCurrency(0.5, -20).Sign(), 1);
  EXPECT_EQ(IdleCurrency(-5).Sign(), -1);
  EXPECT_EQ(IdleCurrency(0.0, 9).Sign(), 0);
}

// Converting in divides by 10 until below 1, rounding at each step; the
// table-driven way must give those bits exactly, around powers of ten too.
TEST(IdleCurrencyConversion, FromDoubleMatchesTheStepByStepDivisions) {
  // The fixed seed makes a failure come back on the next run.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  // Edge values by hand: the first powers of ten, the last double before 10, the largest and
  // smallest positive doubles, both zeros, a negative and NaN.
  std::vector<double> values = {1.0, 10.0, 9.999999999999998, std::numeric_limits<double>::max(), kInf,
                                std::numeric_limits<double>::denorm_min(), 0.0, -0.0, -1e300, kNaN};
  // 10^308 is the highest power of ten a double can hold. Forty neighbours on either side of each
  // power are tried, since one rounding difference there changes the number of divisions and so
  // the exponent.
  for (int k = 0; k <= 308; ++k) {
    double below = std::pow(10.0, k);
    double above = below;
    for (int step = 0; step < 40; ++step) {
      values.push_back(below = std::nextafter(below, 0.0));
      values.push_back(above = std::nextafter(above, kInf));
    }
    // In the top decade some products overflow to infinity, which is a valid input here as well.
    for (int i = 0; i < 100; ++i) values.push_back(unit(random) * std::pow(10.0, k));
  }
  // Raw random bits reach negatives, subnormals and the whole exponent range, which the decades
  // above do not.
  for (int i = 0; i < 50000; ++i) values.push_back(std::bit_cast<double>(random()));
  for (double value : values) {
    const IdleCurrency got(value);
    // NaN fails the test for 1 or more, so like negatives and small numbers it is expected back
    // unchanged with exponent 0.
    const detail::DividedDownResult expected =
        value >= 1 ? detail::DividedDownStepwise(value) : detail::DividedDownResult{value, 0};
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, neither of which a
    // comparison of doubles would do.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Value()), std::bit_cast<std::uint64_t>(expected.mantissa)) << value;
    ASSERT_EQ(got.Exp(), expected.exponent) << value;
  }
}

// ---- display form and comparison --------------------------------------------

struct FormatCase {
  IdleCurrency value;
  double m;
  std::int32_t e;
  friend std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.value; }
};

class FormatTest : public testing::TestWithParam<FormatCase> {};

// The in-place and the static Format must agree on the exact pair before the result is held to the
// expected numbers.
TEST_P(FormatTest, EngineeringNotation) {
  const FormatCase& c = GetParam();
  IdleCurrency inPlace = c.value;
  inPlace.Format();
  EXPECT_TRUE(inPlace.Equals(IdleCurrency::Format(c.value)));
  EXPECT_DOUBLE_EQ(inPlace.Value(), c.m) << c.value;
  EXPECT_EQ(inPlace.Exp(), c.e) << c.value;
}

// From 1000 up, the exponent is a multiple of three and the mantissa lies from 1 up to 1000:
// 0.1e17 is 10^16, shown as 10e15, and 0.1e18 as 100e15. Anything smaller gets exponent 0, so
// 0.5e-2 shows as 0.005. A large negative stops at exponent 3 and leaves the rest in the mantissa:
// -0.1e21 becomes -1e17 with exponent 3.
INSTANTIATE_TEST_SUITE_P(Values, FormatTest, testing::Values(
    FormatCase{IdleCurrency(999), 999, 0},
    FormatCase{IdleCurrency(1000), 1, 3},
    FormatCase{IdleCurrency(15000000), 15, 6},
    FormatCase{IdleCurrency(150000000), 150, 6},
    FormatCase{IdleCurrency(0.1, 17), 10, 15},
    FormatCase{IdleCurrency(0.1, 18), 100, 15},
    FormatCase{IdleCurrency(0.0005), 0.0005, 0},
    FormatCase{IdleCurrency(0.5, -2), 0.005, 0},
    FormatCase{IdleCurrency(1500.0, 0), 1.5, 3},
    FormatCase{IdleCurrency(-0.1, 21), -1e17, 3},
    FormatCase{IdleCurrency::Zero, 0, 0}),
                         testsupport::CaseNames());

// A saved amount damaged to a zero or negative mantissa with the largest
// exponent: its display form comes out at once (stepping one exponent at a
// time took about 2·10^9 steps per form).
TEST(IdleCurrencyFormat, CorruptedAmountsShowWithoutStepping) {
  const IdleCurrency zero(0.0, kMaxExp);
  const IdleCurrency negative(-0.5, kMaxExp);
  const IdleCurrency tinyNegative(-1e-300, kMaxExp);
  // Zero and negative mantissas end at exponent 3 however large the stored one is. What is left
  // goes into the mantissa, so -0.5e40 gives -5e36, and with the largest exponent even -1e-300
  // overflows to minus infinity.
  const FormatCase cases[] = {{zero, 0.0, 3},
                              {IdleCurrency(-0.0, kMaxExp), 0.0, 3},
                              {negative, -kInf, 3},
                              {tinyNegative, -kInf, 3},
                              {IdleCurrency(-0.5, 40), -5e36, 3}};
  for (const FormatCase& c : cases) {
    const IdleCurrency shown = IdleCurrency::Format(c.value);
    EXPECT_DOUBLE_EQ(shown.Value(), c.m) << c.value;
    EXPECT_EQ(shown.Exp(), c.e) << c.value;
  }
  EXPECT_EQ(IdleCurrency::Compare(zero, IdleCurrency::Zero), 0);
  EXPECT_EQ(IdleCurrency::Compare(negative, IdleCurrency::Zero), -1);
  // Both sides show as minus infinity, yet they must still be ordered, so negatives cannot be
  // compared by their own display forms.
  EXPECT_EQ(IdleCurrency::Compare(negative, IdleCurrency(-0.25, kMaxExp)), -1);
  EXPECT_EQ(IdleCurrency::Compare(tinyNegative, negative), 1);
  EXPECT_THROW(IdleCurrency(5) / zero, std::domain_error);
}

struct CompareCase {
  const char* name;
  IdleCurrency a;
  IdleCurrency b;
  // The sign of a against b: -1, 0 or 1. The test body also derives the swapped result and the six
  // operators from it.
  int expected;
  friend std::ostream& operator<<(std::ostream& os, const CompareCase& c) { return os << c.name; }
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, OperatorsAgreeWithCompare) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(IdleCurrency::Compare(c.a, c.b), c.expected) << c.name;
  // Swapping the operands must flip the sign; sorting relies on this, and it has to hold for the
  // NaN rows too.
  EXPECT_EQ(IdleCurrency::Compare(c.b, c.a), -c.expected) << c.name << " reversed";
  EXPECT_EQ(c.a.CompareTo(c.b), c.expected);
  EXPECT_EQ(c.a == c.b, c.expected == 0);
  EXPECT_EQ(c.a != c.b, c.expected != 0);
  EXPECT_EQ(c.a < c.b, c.expected < 0);
  EXPECT_EQ(c.a <= c.b, c.expected <= 0);
  EXPECT_EQ(c.a > c.b, c.expected > 0);
  EXPECT_EQ(c.a >= c.b, c.expected >= 0);
}

// 0.2e8 and 0.9e7 show as 20e6 and 9e6, so with equal display exponents the mantissas decide.
// Zeros are equal whatever their exponents. NaN has a fixed place, below zero and equal to itself,
// so unlike plain doubles these amounts compare consistently.
INSTANTIATE_TEST_SUITE_P(Pairs, CompareTest, testing::Values(
    CompareCase{"1e0 vs 0.1e1", {1.0, 0}, {0.1, 1}, 0},
    CompareCase{"1500 as 1500e0 vs 0.15e4", {1500.0, 0}, {0.15, 4}, 0},
    CompareCase{"zeros of any exponent", {0.0, 7}, IdleCurrency::Zero, 0},
    CompareCase{"0.0005 above zero", IdleCurrency(0.0005), IdleCurrency::Zero, 1},
    CompareCase{"larger exponent", IdleCurrency(0.1, 10), IdleCurrency(0.9, 9), 1},
    CompareCase{"same display exponent", IdleCurrency(0.2, 8), IdleCurrency(0.9, 7), 1},
    CompareCase{"same exponent", IdleCurrency(0.2, 8), IdleCurrency(0.3, 8), -1},
    CompareCase{"small exponents", IdleCurrency(0.9, 3), IdleCurrency(0.1, 4), -1},
    CompareCase{"negative below zero", IdleCurrency(-0.1, 21), IdleCurrency::Zero, -1},
    CompareCase{"negative below positive", IdleCurrency(-5), IdleCurrency(0.5, -3), -1},
    CompareCase{"two negatives by magnitude", IdleCurrency(-5), IdleCurrency(-7), 1},
    CompareCase{"large negative below small negative", IdleCurrency(-0.1, 21), IdleCurrency(-5), -1},
    CompareCase{"NaN below zero", IdleCurrency(kNaN, 0), IdleCurrency::Zero, -1},
    CompareCase{"NaN equals NaN", IdleCurrency(kNaN, 0), IdleCurrency(kNaN, 0), 0},
    CompareCase{"int converts in", IdleCurrency(0.5, 1), 5, 0}),
                         testsupport::CaseNames());

// Values whose real values differ by more than rounding must order as they
// do; this holds the shortcut for normal values to the display-form rule.
TEST(IdleCurrencyCompare, OrdersNormalValuesByRealValue) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(0.1, 1.0);
  std::uniform_int_distribution<int> exponent(-8, 40);
  for (int i = 0; i < 20000; ++i) {
    const IdleCurrency a(mantissa(random), exponent(random));
    // Every third pair shares the mantissa and every fifth the exponent, so every fifteenth is the
    // same amount twice; independent draws would hardly ever give such ties.
    const IdleCurrency b(i % 3 == 0 ? a.Value() : mantissa(random), i % 5 == 0 ? a.Exp() : exponent(random));
    const double ra = a.Value() * std::pow(10.0, a.Exp());
    const double rb = b.Value() * std::pow(10.0, b.Exp());
    // Within a relative gap of 1e-12 the rounding of pow could hide the true order, so Compare's
    // own answer is taken. For those pairs the checks that still bite are the swapped one and, for
    // identical pairs, the result 0.
    const int expected = std::fabs(ra - rb) <= 1e-12 * std::fmax(ra, rb) ? IdleCurrency::Compare(a, b)
                                                                          : (ra < rb ? -1 : 1);
    ASSERT_EQ(IdleCurrency::Compare(a, b), expected) << a << " vs " << b;
    ASSERT_EQ(IdleCurrency::Compare(b, a), -expected) << b << " vs " << a;
    if (a.Equals(b)) {
      ASSERT_EQ(IdleCurrency::Compare(a, b), 0);
    }
  }
}

// The display-form rule itself, written out from Format, as the oracle for
// the shortcuts Compare takes.
int ByDisplayForms(IdleCurrency a, IdleCurrency b) {
  const IdleCurrency x = IdleCurrency::Format(a);
  const IdleCurrency y = IdleCurrency::Format(b);
  // Zero is settled first, so that two amounts whose display mantissas are zero, or have
  // underflowed to it, are equal whatever their exponents.
  if (x.Value() == 0 && y.Value() == 0) return 0;
  if (x.Value() >= 0 && y.Value() < 0) return 1;
  if (x.Value() < 0 && y.Value() >= 0) return -1;
  // Two negatives are compared by magnitude with the sides swapped: -5 against -7 becomes 7
  // against 5, giving 1. Both are positive after the negation, so this recurses just once.
  if (x.Value() < 0 && y.Value() < 0) return ByDisplayForms(-b, -a);
  // For positive amounts the larger display exponent wins outright, because a mantissa from
  // exponent 3 up lies between 1 and 1000.
  if (x.Exp() != y.Exp()) return x.Exp() < y.Exp() ? -1 : 1;
  if (x.Value() != y.Value()) return x.Value() < y.Value() ? -1 : 1;
  return 0;
}

// Neighbours a few units in the last place apart or as close as rounding
// could show alike, the two sides of a decade, and exponents down to where
// display mantissas underflow.
TEST(IdleCurrencyCompare, AgreesWithTheDisplayFormRule) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> mantissa(0.1, 1.0);
  // Amounts near 10^-330 are below the smallest subnormal double, so their display mantissas, held
  // at exponent 0, become zero.
  std::uniform_int_distribution<int> exponent(-330, 40);
  std::uniform_int_distribution<int> ulps(-4, 4);
  std::uniform_real_distribution<double> relative(-3e-13, 3e-13);  // about where Compare stops trusting bits
  const double belowOne = std::nextafter(1.0, 0.0);
  for (int i = 0; i < 50000; ++i) {
    const IdleCurrency a(mantissa(random), exponent(random));
    double m = a.Value();
    // Walks the mantissa up or down by as many doubles as were drawn, from none to four.
    for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1) m = std::nextafter(m, k > 0 ? 2.0 : 0.0);
    // In order: a few doubles apart; apart by a relative amount near the cutoff, capped below 1;
    // exponents at most two apart, as the halving truncates; 0.1 at the next exponent against a
    // mantissa just under 1, such as 1000 against 999.99...; and two unrelated amounts.
    const IdleCurrency pairs[][2] = {
        {a, IdleCurrency(m, a.Exp())},
        {a, IdleCurrency(std::min(a.Value() * (1 + relative(random)), belowOne), a.Exp())},
        {a, IdleCurrency(mantissa(random), a.Exp() + ulps(random) / 2)},
        {IdleCurrency(0.1, a.Exp() + 1), IdleCurrency(std::nextafter(belowOne, m), a.Exp())},
        {a, IdleCurrency(mantissa(random), exponent(random))}};
    for (const auto& [x, y] : pairs) {
      ASSERT_EQ(IdleCurrency::Compare(x, y), ByDisplayForms(x, y)) << x << " vs " << y;
    }
  }
}

struct AnyCase {
  const char* name;
  std::any other;
  // The result of comparing 5 with the held number, so -1 means that the number is larger than 5.
  int expected;
  friend std::ostream& operator<<(std::ostream& os, const AnyCase& c) { return os << c.name; }
};

class CompareAnyTest : public testing::TestWithParam<AnyCase> {};

TEST_P(CompareAnyTest, ConvertsTheNumberIn) {
  EXPECT_EQ(IdleCurrency::Compare(IdleCurrency(5), GetParam().other), GetParam().expected) << GetParam().name;
}

// The held type picks the conversion: a char counts by its code, so u'\x05' equals 5, and true
// counts as 1.
INSTANTIATE_TEST_SUITE_P(Numbers, CompareAnyTest, testing::Values(
    AnyCase{"IdleCurrency", IdleCurrency(0.5, 1), 0},
    AnyCase{"int", std::any(7), -1},
    AnyCase{"double", std::any(4.5), 1},
    AnyCase{"float", std::any(5.0f), 0},
    AnyCase{"decimal", std::any(Decimal::Parse("5.5")), -1},
    AnyCase{"long long", std::any(5LL), 0},
    AnyCase{"unsigned long long", std::any(6ULL), -1},
    AnyCase{"byte", std::any(static_cast<unsigned char>(5)), 0},
    AnyCase{"char", std::any(u'\x05'), 0},
    AnyCase{"bool", std::any(true), 1}),
                         testsupport::CaseNames());

// An empty any and two kinds of text are refused, even text that spells a number. The bare literal
// is held as a const char*, a different type from std::string, so it needs its own check.
TEST(IdleCurrencyCompare, AnythingButANumberFails) {
  EXPECT_THROW(IdleCurrency::Compare(IdleCurrency(5), std::any()), std::invalid_argument);
  EXPECT_THROW(IdleCurrency::Compare(IdleCurrency(5), std::any(std::string("5"))), std::invalid_argument);
  EXPECT_THROW(IdleCurrency::Compare(IdleCurrency(5), std::any("5")), std::invalid_argument);
}

// ---- equality and hash --------------------------------------------------------

TEST(IdleCurrencyEquals, StructuralNotNumeric) {
  const IdleCurrency one(1.0, 0);
  const IdleCurrency tenth(0.1, 1);
  EXPECT_TRUE(one == tenth);
  EXPECT_FALSE(one.Equals(tenth));
  EXPECT_TRUE(one.Equals(IdleCurrency(1.0, 0)));
  EXPECT_TRUE(one.Equals(std::any(IdleCurrency(1.0, 0))));
  // A number inside the any is not converted as it is in Compare: a double 1.0 is not equal to the
  // amount 1e0, since its type differs.
  EXPECT_FALSE(one.Equals(std::any(1.0)));
  EXPECT_FALSE(one.Equals(std::any()));
}

TEST(IdleCurrencyHash, EqualValuesHashAlike) {
  // Equals treats the two zeros as one and NaN as equal to NaN, whatever the sign bit, so the hash
  // has to fold these together although their bits differ.
  const std::pair<IdleCurrency, IdleCurrency> equal[] = {
      {{0.15, 4}, {0.15, 4}}, {{0.0, 3}, {-0.0, 3}}, {{kNaN, 1}, {-kNaN, 1}}};
  for (const auto& [a, b] : equal) {
    ASSERT_TRUE(a.Equals(b)) << a << " " << b;
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode()) << a << " " << b;
  }
  EXPECT_EQ(IdleCurrency(0.15, 4).GetHashCode(),
            std::hash<double>{}(0.15) ^ std::hash<std::int32_t>{}(4));
  // Equals has to be supplied, because the default would use ==. That calls 1500e0 and 0.15e4
  // equal while the hash is built from their differing pairs, which breaks the rule a hash set
  // depends on.
  std::unordered_set<IdleCurrency, std::hash<IdleCurrency>, std::function<bool(IdleCurrency, IdleCurrency)>> set(
      8, std::hash<IdleCurrency>{}, [](IdleCurrency a, IdleCurrency b) { return a.Equals(b); });
  set.insert(IdleCurrency(0.15, 4));
  set.insert(IdleCurrency(0.15, 4));
  set.insert(IdleCurrency(1500.0, 0));
  EXPECT_EQ(set.size(), 2u);
}

// ---- text ---------------------------------------------------------------------

TEST(IdleCurrencyText, GoesThroughTheInstalledFormatter) {
  EXPECT_EQ(IdleCurrency(1500).ToStringInCurrency(), "1.5K");
  // The formatter is shared by the whole class, so it is moved aside and restored at the end;
  // otherwise later tests would write with the wrong one.
  auto saved = std::move(IdleCurrency::currencyFormatter);
  IdleCurrency::currencyFormatter = std::make_unique<IdleCurrencyToLongString>();
  EXPECT_EQ(IdleCurrency(1500).ToStringInCurrency(), "1.5 Thousand");
  // With no formatter installed, the text falls back to the short form.
  IdleCurrency::currencyFormatter.reset();
  EXPECT_EQ(IdleCurrency(1500).ToStringInCurrency(), "1.5K");
  // This line is reached even after a failed check above, because EXPECT does not leave the test
  // as ASSERT would.
  IdleCurrency::currencyFormatter = std::move(saved);
}

struct SavedCase {
  IdleCurrency value;
  const char* text;
  friend std::ostream& operator<<(std::ostream& os, const SavedCase& c) { return os << c.text; }
};

class SavedTextTest : public testing::TestWithParam<SavedCase> {};

TEST_P(SavedTextTest, WritesAndReadsBack) {
  const SavedCase& c = GetParam();
  EXPECT_EQ(IdleCurrency::GetAsStringToSave(c.value), c.text);
  // The fallback of 42 matches none of the cases, so text that was not recognised cannot pass as a
  // correct read.
  const IdleCurrency read = IdleCurrency::FromString(c.text, IdleCurrency(42));
  EXPECT_TRUE(read.Equals(c.value)) << c.text << " read as " << read;
}

// The dash form serves zero and positive mantissas with exponents from 0 up. A minus sign in
// either number would clash with the separator, which is why 0.05e0 stays here while 0.00001e0,
// written as 1e-05, is among the colon cases.
INSTANTIATE_TEST_SUITE_P(MantissaDashExponent, SavedTextTest, testing::Values(
    SavedCase{IdleCurrency::Zero, "0-0"},
    SavedCase{IdleCurrency(1500), "0.15-4"},
    SavedCase{IdleCurrency(0.5, 0), "0.5-0"},
    SavedCase{IdleCurrency(0.05, 0), "0.05-0"},
    SavedCase{IdleCurrency(15.0, 2), "15-2"},
    SavedCase{IdleCurrency(1e15, 3), "1E+15-3"},
    SavedCase{IdleCurrency(0.5, 123456), "0.5-123456"}),
                         testsupport::CaseNames());

// Values the dash form cannot carry read back exactly, every bit.
INSTANTIATE_TEST_SUITE_P(MantissaColonExponent, SavedTextTest, testing::Values(
    SavedCase{IdleCurrency(0.5, -1), "0.5:-1"},
    SavedCase{IdleCurrency(-0.1, 21), "-0.1:21"},
    SavedCase{IdleCurrency(-5), "-5:0"},
    SavedCase{IdleCurrency(0.1 + 0.2, -3), "0.30000000000000004:-3"},
    SavedCase{IdleCurrency(0.00001, 0), "1e-05:0"},
    SavedCase{IdleCurrency(5e-324, -7), "5e-324:-7"},
    SavedCase{IdleCurrency(0.0, -2), "0:-2"},
    SavedCase{IdleCurrency(-kInf, 0), "-inf:0"},
    SavedCase{IdleCurrency(kNaN, 2), "nan:2"}),
                         testsupport::CaseNames());

// The dash form rounds to 15 significant digits, so it need not return the same bits: 0.1 + 0.2 is
// saved as 0.3 here but in full in the colon form.
TEST(IdleCurrencySavedText, FifteenDigitsInTheDashForm) {
  EXPECT_EQ(IdleCurrency::GetAsStringToSave({0.123456789012345678, 3}), "0.123456789012346-3");
  EXPECT_EQ(IdleCurrency::GetAsStringToSave({0.1 + 0.2, 3}), "0.3-3");
}

struct ReadCase {
  const char* text;
  IdleCurrency expected;
  friend std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << "'" << c.text << "'"; }
};

class FromStringTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FromStringTest, ReadsAsStored) {
  const ReadCase& c = GetParam();
  // The fallback 7e7 is told apart from the parsed results, since Equals looks at the exact pair.
  const IdleCurrency read = IdleCurrency::FromString(c.text, IdleCurrency(7.0, 7));
  EXPECT_TRUE(read.Equals(c.expected)) << c.text << " read as " << read;
}

// Text without a separator gives the fallback, even a plain "123". A comma serves as the decimal
// point, spaces around the numbers are ignored, and a third dash part is dropped. The dash in
// "5E-05-0" belongs to the mantissa, so the exponent there is 0.
INSTANTIATE_TEST_SUITE_P(Texts, FromStringTest, testing::Values(
    ReadCase{"", IdleCurrency(7.0, 7)},
    ReadCase{"123", IdleCurrency(7.0, 7)},
    ReadCase{"0.15-4", IdleCurrency(0.15, 4)},
    ReadCase{"0,15-4", IdleCurrency(0.15, 4)},
    ReadCase{"15-2", IdleCurrency(15.0, 2)},
    ReadCase{"0.15-4-9", IdleCurrency(0.15, 4)},
    ReadCase{"5E-05-0", IdleCurrency(5e-05, 0)},
    ReadCase{" 0.5 - 3 ", IdleCurrency(0.5, 3)},
    ReadCase{"0,25:-2", IdleCurrency(0.25, -2)}),
                         testsupport::CaseNames());

// Once a separator is present there is no fallback: both pieces must read as numbers, the second
// as a whole number that fits the 32-bit exponent. So "0.15-4.5" and "0.5-99999999999" throw, as
// do texts with an empty piece on either side.
TEST(IdleCurrencySavedText, UnreadablePiecesFail) {
  for (const char* text : {"abc-4", "0.15-x", "-5-3", "0.15-", "0.15-4.5", "1,500.5-3", "0.5-99999999999", ":3",
                           "0.5:"}) {
    EXPECT_THROW(IdleCurrency::FromString(text, IdleCurrency::Zero), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace MyCurrency
