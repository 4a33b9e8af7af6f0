#include "core/numbers/number_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace MyCurrency {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const PatternCase& c) {
    return os << c.value << " with " << c.pattern;
  }
};

class FormatDoubleTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatDoubleTest, WritesAsTheRuntimeDid) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatDouble(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatDoubleTest, testing::Values(
    PatternCase{1.5, "#.##", "1.5"},
    PatternCase{0.5, "#.##", ".5"},
    PatternCase{1.005, "#.##", "1.01"},       // 15 significant digits first, then half away from zero
    PatternCase{999.995, "#.##", "1000"},
    PatternCase{999.999, "#.##", "1000"},
    PatternCase{1.234, "#.##", "1.23"},
    PatternCase{2.0, "#.##", "2"},
    PatternCase{0.0, "#.##", ""},
    PatternCase{0.4, "#", ""},
    PatternCase{0.5, "#", "1"},
    PatternCase{999.5, "#", "1000"},
    PatternCase{2.5, "#", "3"},
    PatternCase{-2.5, "#", "-3"},
    PatternCase{0.0, "#,##0", "0"},
    PatternCase{9999.0, "#,##0", "9,999"},
    PatternCase{-1500.0, "#,##0", "-1,500"},
    PatternCase{1234567.0, "#,##0", "1,234,567"},
    PatternCase{12.345, "0.##k", "12.35k"},
    PatternCase{123.456, "0.#k", "123.5k"},
    PatternCase{0.25, "0.##", "0.25"},
    PatternCase{12.5, "0.##\\%", "12.5%"},
    PatternCase{0.125, "0.##\\%", "0.13%"},
    PatternCase{-0.001, "#.##", ""}),
                         testsupport::CaseNames());

// Numbers longer than any everyday amount, with and without grouping.
TEST(FormatDoubleTest, WritesEveryDigitOfHugeNumbers) {
  EXPECT_EQ(FormatDouble(2e70, "#"), "2" + std::string(70, '0'));
  EXPECT_EQ(FormatDouble(-2e70, "#.##"), "-2" + std::string(70, '0'));
  std::string grouped = "20";
  for (int i = 0; i < 23; ++i) grouped += ",000";
  EXPECT_EQ(FormatDouble(2e70, "#,##0"), grouped);
}

struct GeneralCase {
  double value;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const GeneralCase& c) { return os << c.value; }
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, ShortestOfFifteenDigits) {
  EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatGeneralTest, testing::Values(
    GeneralCase{0.0, "0"},
    GeneralCase{0.15, "0.15"},
    GeneralCase{0.123456789012345678, "0.123456789012346"},
    GeneralCase{0.1 + 0.2, "0.3"},
    GeneralCase{-0.5, "-0.5"},
    GeneralCase{1500.0, "1500"},
    GeneralCase{1e15, "1E+15"},
    GeneralCase{0.00001, "1E-05"},
    GeneralCase{0.0001, "0.0001"}),
                         testsupport::CaseNames());

TEST(FormatFloatTest, SevenSignificantDigitsFirst) {
  EXPECT_EQ(FormatFloat(1.005f, "0.##"), "1.01");  // the float is 1.00499999…
  EXPECT_EQ(FormatDouble(static_cast<double>(1.005f), "0.##"), "1");
  EXPECT_EQ(FormatFloat(16777217.0f, "0"), "16777220");
  EXPECT_EQ(FormatFloat(0.125f, "0.##\\%"), "0.13%");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity(), "0.##"), "Infinity");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN(), "0.##"), "NaN");
}

// The digits are those printf's %.*e writes (correctly rounded, exact ties to
// even), for every count of significant digits.
TEST(DigitsOfDoubleTest, AgreesWithPrintf) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-320, 307);
  std::uniform_int_distribution<int> everyday(-6, 15);
  std::uniform_int_distribution<std::int64_t> numerator(1, std::int64_t{1} << 40);
  std::vector<double> values = {0.125, 2.5, 0.5, 1e300, 5e-324, 123456789012345678.0, 0.1 + 0.2, 999.995,
                                1e-5, std::nextafter(1e-5, 0.0), 1e15, std::nextafter(1e15, 0.0), 9.9999999999999995,
                                999999999999999.9, 0.95, 9.5, 99.5};
  for (int i = 0; i < 2000; ++i) values.push_back(unit(random) * std::pow(10.0, exponent(random)));
  for (int i = 0; i < 4000; ++i) values.push_back(unit(random) * std::pow(10.0, everyday(random)));
  // Binary fractions end in 5: exact ties at some count of digits.
  for (int i = 0; i < 4000; ++i) values.push_back(std::ldexp(static_cast<double>(numerator(random)), -(i % 60)));
  for (double value : values) {
    for (double signedValue : {value, -value}) {
      for (int significant = 1; significant <= 17; ++significant) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, signedValue);
        const std::string text = buffer;
        std::string digits;
        for (char c : text.substr(0, text.find('e'))) {
          if (c >= '0' && c <= '9') digits += c;
        }
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        const DecimalDigits got = DigitsOfDouble(signedValue, significant);
        ASSERT_EQ(got.digits, digits) << text;
        ASSERT_EQ(got.point, std::atoi(text.c_str() + text.find('e') + 1) + 1) << text;
        ASSERT_EQ(got.negative, signedValue < 0) << text;
      }
    }
  }
}

// "#" and "#.##" write every number on screen by a shorter road; it must give
// what the general pattern writer gives from the same 15 digits, halves and
// values that round to nothing included.
TEST(FormatDoubleTest, OptionalDecimalsAgreeWithTheGeneralWriter) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-7, 16);
  std::uniform_int_distribution<int> cents(0, 99999);
  std::vector<double> values = {0.0, 0.5, 0.05, 0.005, 0.004999, 999.995, 999.994999, 1.005, 2.675, 1e15, 0.0001,
                                std::nextafter(1e15, 0.0), 1e-5, std::nextafter(1e-5, 0.0), 123456.785};
  for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * std::pow(10.0, exponent(random)));
  for (int i = 0; i < 20000; ++i) values.push_back(cents(random) / 1000.0);  // many exact halves of a cent
  for (double value : values) {
    for (double signedValue : {value, -value}) {
      for (const char* pattern : {"#", "#.#", "#.##", "#.###"}) {
        ASSERT_EQ(FormatDouble(signedValue, pattern), FormatPattern(DigitsOfDouble(signedValue, 15), pattern))
            << signedValue << " with " << pattern;
      }
    }
  }
}

// Near a half of the last decimal the product of the value and 10^decimals
// no longer rounds as the 15 digits do: values a few units in the last place
// from such halves, and some a millionth away, at every scale of the
// product, still give the general writer's text.
TEST(FormatDoubleTest, OptionalDecimalsNearAHalfAgreeWithTheGeneralWriter) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<std::int64_t> whole(0, 99'999'999);
  const char* patterns[] = {"#", "#.#", "#.##", "#.###"};
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 4;
    const double half = (static_cast<double>(whole(random) >> (i % 27)) + 0.5) / std::pow(10.0, decimals);
    double value = half;
    for (int step = 0; step < i % 7; ++step) value = std::nextafter(value, i % 2 == 0 ? 0.0 : 1e300);
    for (double nearby : {value, half * (1 + 1e-6 / std::max(half, 1.0)), half * (1 - 2e-7)}) {
      ASSERT_EQ(FormatDouble(nearby, patterns[decimals]), FormatPattern(DigitsOfDouble(nearby, 15), patterns[decimals]))
          << nearby << " with " << patterns[decimals];
    }
  }
}

}  // namespace
}  // namespace MyCurrency
