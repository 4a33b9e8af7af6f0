/*
 * Feeds short texts to ReadAmountText together with one fixed fallback and checks that each is
 * either read as an amount or answered with that fallback. Every row of the suite pairs a text
 * with the expected amount, and a single parameterized test compares the two.
 */
#include "config/amount_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

using MyCurrency::IdleCurrency;

// No accepted text in the table stands for 1 with exponent 7, so getting this amount back shows
// that the fallback was taken.
const IdleCurrency kFallback(1.0, 7);

struct ConfigAmount {
  std::string text;
  IdleCurrency expected;
};
// The quotes keep an empty text and a leading space visible when a case is printed.
std::ostream& operator<<(std::ostream& out, const ConfigAmount& c) { return out << '"' << c.text << '"'; }

class ConfigAmountTest : public testing::TestWithParam<ConfigAmount> {};

TEST_P(ConfigAmountTest, ReadsTheSavedFormAloneOrGivesTheFallback) {
  const IdleCurrency read = ReadAmountText(GetParam().text, kFallback);
  EXPECT_TRUE(read.Equals(GetParam().expected)) << IdleCurrency::GetAsStringToSave(read);
}

// The part before the dash is read as a floating-point number, so "1e2-3" gives 100 with exponent
// 3, while the exponent must be a whole number that fits its type.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigAmountTest,
    testing::Values(ConfigAmount{"2-15", IdleCurrency(2.0, 15)}, ConfigAmount{"1.5-3", IdleCurrency(1.5, 3)},
                    ConfigAmount{"0-0", IdleCurrency(0.0, 0)}, ConfigAmount{"1e2-3", IdleCurrency(100.0, 3)},
                    ConfigAmount{"2-15-7", IdleCurrency(2.0, 15)},  // further pieces are ignored
                    ConfigAmount{"2:15", kFallback},                // the saved-state reader's own form
                    ConfigAmount{"1,5-3", kFallback},               // ',' is no point here
                    ConfigAmount{"1,12", kFallback}, ConfigAmount{"", kFallback}, ConfigAmount{"x-y", kFallback},
                    ConfigAmount{"2-", kFallback}, ConfigAmount{"-15", kFallback},
                    ConfigAmount{"5E-05-0", kFallback},  // split at every "-": "5E" is no number
                    ConfigAmount{"2-1.5", kFallback}, ConfigAmount{"2-99999999999", kFallback},
                    ConfigAmount{" 2-15", kFallback}, ConfigAmount{"+2-15", kFallback},
                    ConfigAmount{"inf-3", kFallback}, ConfigAmount{"nan-3", kFallback}),
    testsupport::CaseNames());

}  // namespace
