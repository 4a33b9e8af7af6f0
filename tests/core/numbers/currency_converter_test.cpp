/*
 * Checks how amounts are read from short texts such as "1.5k" and written back in the same style.
 * Reading splits a text into a number and a suffix, looks the suffix up in a mapping and
 * multiplies. An unknown suffix is logged and thrown, while a number that is unreadable or out of
 * range ends as 0 or the limit. Writing picks a unit by size and rounds to it. The mapping is
 * shared by the whole process, so the tests that add to it rebuild it afterwards.
 */
#include "core/numbers/currency_converter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "support/case_name.h"
#include "support/log_capture.h"

namespace MyCurrency {
namespace {

// 10^27, the value an amount takes when it does not fit.
constexpr const char* kLimit = "1000000000000000000000000000";
// A null pointer and not a text, so it cannot be mistaken for an expected number.
constexpr const char* kFails = nullptr;

// ---------------------------------------------------------------------------
// Reading amounts

struct ParseCase {
  const char* text;
  const char* expected;  // compared as numbers; kFails when the suffix is unknown
  friend std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << '"' << c.text << '"'; }
};

class GetParseValueTest : public testing::TestWithParam<ParseCase> {
 protected:
  // Made anew for each case, so the count of error lines starts at zero.
  testsupport::LogCapture log_;
};

TEST_P(GetParseValueTest, NumberTimesSuffix) {
  const ParseCase& c = GetParam();
  if (c.expected == kFails) {
    EXPECT_THROW(CurrencyConverter::GetParseValue(c.text), std::out_of_range);
  } else {
    EXPECT_EQ(CurrencyConverter::GetParseValue(c.text).Value(), Decimal::Parse(c.expected));
    EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
  }
}

// A suffix without digits is worth 0, and spaces around the text are ignored. Digits and points
// are gathered from the whole text and the rest is the suffix, so "1k5" is 15 × 1000. A number too
// large for a float becomes the limit and one too small becomes 0, both without an error line.
INSTANTIATE_TEST_SUITE_P(Known, GetParseValueTest, testing::Values(
    ParseCase{"", "0"},
    ParseCase{"K", "0"},
    ParseCase{"20", "20"},
    ParseCase{"1.5k", "1500"},
    ParseCase{"2.5M", "2500000"},
    ParseCase{"  7b ", "7000000000"},
    ParseCase{"1t", "1000000000000"},
    ParseCase{"2Q", "2000000000000000"},
    ParseCase{"4qu", "4000000000000000000"},
    ParseCase{"3sx", "3000000000000000000000"},
    ParseCase{"1THOUSAND", "1000"},
    ParseCase{"1thousand", "1000"},
    ParseCase{"1k5", "15000"},                  // digits anywhere form the number
    ParseCase{"0.1k", "100.000001490116"},      // float, then double to 15 digits, then × 1000
    ParseCase{"1.2.3k", "0"},                   // an unreadable number is 0
    ParseCase{".", "0"},
    ParseCase{"1000000000000000000000000000000000000000000", kLimit},
    ParseCase{"0.0000000000000000000000000000000000000000000000001", "0"}),
                         testsupport::CaseNames());

// The suffix is everything that is not a digit or a point, so an inner space, a minus sign or the
// "e" of "1e5" ends up in it and is not found. Mixed case is not found either.
INSTANTIATE_TEST_SUITE_P(Unknown, GetParseValueTest, testing::Values(
    ParseCase{"7Thousand", kFails},
    ParseCase{"1.5 k", kFails},
    ParseCase{"-5", kFails},
    ParseCase{"5x", kFails},
    ParseCase{"1e5", kFails}),
                         testsupport::CaseNames());

TEST(GetEnumFromStringTest, UnknownSuffixIsLoggedTwiceAndThrown) {
  testsupport::LogCapture log;
  std::string message;
  try {
    CurrencyConverter::GetEnumFromString("Thousand");
  } catch (const std::out_of_range& error) {
    message = error.what();
  }
  // The message stays empty when nothing is thrown, so this line also catches a missing exception.
  ASSERT_FALSE(message.empty());
  // Stops the test unless both lines are there, since they are read by index below.
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_EQ(log.lines()[0].message, "Thousand");
  EXPECT_EQ(log.lines()[1].message, message + " : Thousand");
}

TEST(GetEnumFromStringTest, KnowsLowerAndUpperCaseOnly) {
  EXPECT_EQ(CurrencyConverter::GetEnumFromString(""), CurrencyDigits::ONE);
  EXPECT_EQ(CurrencyConverter::GetEnumFromString("k"), CurrencyDigits::THOUSAND);
  EXPECT_EQ(CurrencyConverter::GetEnumFromString("SX"), CurrencyDigits::SEXTILLION);
  EXPECT_EQ(CurrencyConverter::GetEnumFromString("quintillion"), CurrencyDigits::QUINTILLION);
  // Asks the mapping directly, because looking the suffix up would log and throw.
  EXPECT_EQ(CurrencyConverter::mapping().count("Thousand"), 0u);
}

class MappingTest : public testing::Test {
 protected:
  // Runs even after a failed test, so an added suffix cannot reach the tests that follow in the
  // same process.
  void TearDown() override { CurrencyConverter::UpdateMapping(); }
};

TEST_F(MappingTest, AddedSuffixesLastUntilTheMappingIsRebuilt) {
  // Given in mixed case but found as "sp" and "SEPTILLION": the lower-case and upper-case forms
  // are what gets stored.
  CurrencyConverter::AddIntoMap("Sp", "Septillion", CurrencyDigits::SEPTILLION);
  EXPECT_EQ(CurrencyConverter::GetParseValue("1sp").Value(), Decimal::PowerOfTen(24));
  EXPECT_EQ(CurrencyConverter::GetParseValue("2SEPTILLION").Value(), Decimal(2) * Decimal::PowerOfTen(24));
  CurrencyConverter::UpdateMapping();
  // Catches the error lines that the expected failure below writes.
  testsupport::LogCapture quiet;
  EXPECT_THROW(CurrencyConverter::GetParseValue("1sp"), std::out_of_range);
  EXPECT_EQ(CurrencyConverter::GetParseValue("1k").Value(), Decimal(1000));
}

struct FromCase {
  CurrencyDigits digits;
  float value;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const FromCase& c) { return os << c.digits << " × " << c.value; }
};

class CurrencyFromTest : public testing::TestWithParam<FromCase> {};

TEST_P(CurrencyFromTest, MultipliesByTheMagnitude) {
  const FromCase& c = GetParam();
  EXPECT_EQ(CurrencyConverter::CurrencyFrom(c.digits, c.value).Value(), Decimal::Parse(c.expected));
}

// 70 × 10^27 still fits a decimal and 80 × 10^27 does not. The magnitude is converted before it is
// multiplied, so from NONILLION on even a value of 0 gives the limit. The numbers 0 and 25 cast to
// the enum multiply by 1, so 5 stays 5.
INSTANTIATE_TEST_SUITE_P(Magnitudes, CurrencyFromTest, testing::Values(
    FromCase{CurrencyDigits::ONE, 2.5f, "2.5"},
    FromCase{CurrencyDigits::TEN, 2.0f, "20"},
    FromCase{CurrencyDigits::HUNDRED, 2.0f, "200"},
    FromCase{CurrencyDigits::THOUSAND, 1.5f, "1500"},
    FromCase{CurrencyDigits::MILLION, 1.5f, "1500000"},
    FromCase{CurrencyDigits::TRILLION, 1.0f, "1000000000000"},
    FromCase{CurrencyDigits::SEPTILLION, 1.0f, "1000000000000000000000000"},
    FromCase{CurrencyDigits::OCTILLION, 70.0f, "70000000000000000000000000000"},
    FromCase{CurrencyDigits::OCTILLION, 80.0f, kLimit},     // the product is out of range
    FromCase{CurrencyDigits::NONILLION, 0.0f, kLimit},      // 1e30 is no decimal
    FromCase{CurrencyDigits::UNDECILLION, 1.0f, kLimit},
    FromCase{CurrencyDigits::DUODECILLION, 0.0f, kLimit},   // an infinite float
    FromCase{CurrencyDigits::VIGINTILLION, 1.0f, kLimit},
    FromCase{static_cast<CurrencyDigits>(0), 5.0f, "5"},
    FromCase{static_cast<CurrencyDigits>(25), 5.0f, "5"}),
                         testsupport::CaseNames());

// ---------------------------------------------------------------------------
// Writing amounts

struct FormatCase {
  const char* value;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.value; }
};

class FormatNumberCurrencyTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCurrencyTest, CompactText) {
  EXPECT_EQ(CurrencyConverter::FormatNumberCurrency(Decimal::Parse(GetParam().value)), GetParam().expected);
}

// Below 10,000, and for negative amounts of any size here, the number is written whole with
// commas. Above that it is divided by its unit and shown with two decimals below 100 and one from
// 100 on: 12.345 reads 12.35k and 123.456 reads 123.5k. The unit is chosen before rounding, so
// 99999.99 becomes 100k. The last case is the largest decimal there is.
INSTANTIATE_TEST_SUITE_P(Bands, FormatNumberCurrencyTest, testing::Values(
    FormatCase{"0", "0"},
    FormatCase{"999", "999"},
    FormatCase{"999.5", "1,000"},
    FormatCase{"9999", "9,999"},
    FormatCase{"-1500", "-1,500"},
    FormatCase{"-20000000", "-20,000,000"},
    FormatCase{"10000", "10k"},
    FormatCase{"10005", "10.01k"},
    FormatCase{"12345", "12.35k"},
    FormatCase{"99999.99", "100k"},
    FormatCase{"123456", "123.5k"},
    FormatCase{"1234567", "1.23M"},
    FormatCase{"123456789", "123.5M"},
    FormatCase{"1000000000", "1B"},
    FormatCase{"100000000000", "100B"},
    FormatCase{"2500000000000", "2.5T"},
    FormatCase{"100000000000000", "100T"},
    FormatCase{"1500000000000000", "1.5Q"},
    FormatCase{"100000000000000000", "100Q"},
    FormatCase{"1000000000000000000", "1QU"},
    FormatCase{"123000000000000000000", "123QU"},
    FormatCase{"1000000000000000000000", "1SX"},
    FormatCase{"123450000000000000000000", "123.5SX"},
    FormatCase{"1000000000000000000000000", "1SP"},
    FormatCase{"500000000000000000000000000", "500SP"},
    FormatCase{"1000000000000000000000000000", "1OT"},
    FormatCase{"79228162514264337593543950335", "79.23OT"}),
                         testsupport::CaseNames());

TEST(CurrencyConverterTest, ToCurrencyFormatOfEachType) {
  EXPECT_EQ(CurrencyConverter::ToCurrencyFormat(12345), "12.35k");
  EXPECT_EQ(CurrencyConverter::ToCurrencyFormat(std::int64_t{1234567}), "1.23M");
  // Below 10,000 no unit is used, so 1500.75 is rounded to a whole number and grouped.
  EXPECT_EQ(CurrencyConverter::ToCurrencyFormat(Decimal::Parse("1500.75")), "1,501");
}

// The value counts as a percentage already, so 100 reads 100% and not 10000%. Two decimals are
// kept, halves go away from zero (0.125 to 0.13) and trailing zeros are dropped.
TEST(CurrencyConverterTest, PercentageIsNotScaled) {
  EXPECT_EQ(CurrencyConverter::ToPercentage(100), "100%");
  EXPECT_EQ(CurrencyConverter::ToPercentage(0.125f), "0.13%");
  EXPECT_EQ(CurrencyConverter::ToPercentage(45.678f), "45.68%");
  EXPECT_EQ(CurrencyConverter::ToPercentage(std::int64_t{-3}), "-3%");
  EXPECT_EQ(CurrencyConverter::ToPercentage(Decimal::Parse("12.50")), "12.5%");
  EXPECT_EQ(CurrencyConverter::ToPercentage(Decimal::Parse("0.001")), "0%");
}

}  // namespace
}  // namespace MyCurrency
