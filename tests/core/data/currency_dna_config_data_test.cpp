/*
 * Checks the DNA balance: earning per second, adding, spending and saving. The amount held, the
 * cap and the regeneration are set directly by a helper, so no upgrade level or table is involved.
 * Earning and adding both limit the result to the cap, while spending refuses a price that is not
 * covered. Only the saving test needs a data store.
 */
#include "core/data/currency_dna_config_data.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/data_manager.h"
#include "support/amount_near.h"
#include "support/case_name.h"
#include "support/data_store.h"

namespace {

using MyCurrency::IdleCurrency;

CurrencyDNAConfigData Dna(double held, double cap, double regeneration) {
  CurrencyDNAConfigData dna;
  dna.dnaCurrentValue = IdleCurrency(held);
  dna.maxAmount.maxValue = IdleCurrency(cap);
  dna.regeneration.currentValue = IdleCurrency(regeneration);
  return dna;
}

struct StepCase {
  double held, cap, regeneration, afterOne, afterTwo;
  friend std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << c.held << " of " << c.cap << " +" << c.regeneration;
  }
};

class RegenerationStepTest : public testing::TestWithParam<StepCase> {};

// Two steps are made because the second shows what happens once the cap is near or reached: 80 +
// 10 gives 90, then 100, then no more. With 100 held and a cap lowered to 80, the first step
// already brings the amount down to 80.
TEST_P(RegenerationStepTest, NeverEndsAboveTheCap) {
  const StepCase& c = GetParam();
  CurrencyDNAConfigData dna = Dna(c.held, c.cap, c.regeneration);
  dna.DoDNAEarnPerSec();
  EXPECT_TRUE(testsupport::AmountNear(dna.GetCurrentDNA(), c.afterOne));
  dna.DoDNAEarnPerSec();
  EXPECT_TRUE(testsupport::AmountNear(dna.GetCurrentDNA(), c.afterTwo));
  EXPECT_LE(dna.GetCurrentDNA(), dna.maxAmount.maxValue);
}

INSTANTIATE_TEST_SUITE_P(Steps, RegenerationStepTest,
                         testing::Values(StepCase{95, 100, 10, 100, 100},  // stops at the cap
                                         StepCase{80, 100, 10, 90, 100},
                                         StepCase{100, 100, 10, 100, 100},  // at the cap
                                         StepCase{100, 80, 10, 80, 80},     // above a lowered cap: falls back
                                         StepCase{0, 100, 0.5, 0.5, 1}, StepCase{99.5, 100, 1e30, 100, 100}),
                         testsupport::CaseNames());

struct AddCase {
  double held, cap, added, expected;
  friend std::ostream& operator<<(std::ostream& os, const AddCase& c) {
    return os << c.held << " of " << c.cap << " + " << c.added;
  }
};

class AddDnaTest : public testing::TestWithParam<AddCase> {};

// The cap is applied even when nothing is added: 100 held under a cap of 80 becomes 80 after
// adding 0.
TEST_P(AddDnaTest, AddsThenCaps) {
  const AddCase& c = GetParam();
  CurrencyDNAConfigData dna = Dna(c.held, c.cap, 0);
  dna.AddDNA(IdleCurrency(c.added));
  EXPECT_TRUE(testsupport::AmountNear(dna.GetCurrentDNA(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Amounts, AddDnaTest,
                         testing::Values(AddCase{10, 100, 20, 30}, AddCase{90, 100, 20, 100}, AddCase{100, 80, 0, 80},
                                         AddCase{0, 100, 1e300, 100}),
                         testsupport::CaseNames());

// A price of 51 against 50 held changes nothing, with no error. The two methods differ at
// equality: IsHigherThenTotalDNA() is true for 50 against 50, yet SubtractFromDNA() accepts that
// price and leaves zero.
TEST(CurrencyDNAConfigDataTest, SpendingNeedsEnoughAndAnEqualPriceIsRefused) {
  CurrencyDNAConfigData dna = Dna(50, 100, 0);
  dna.SubtractFromDNA(IdleCurrency(51));
  EXPECT_EQ(dna.GetCurrentDNA(), IdleCurrency(50));
  EXPECT_TRUE(dna.IsHigherThenTotalDNA(IdleCurrency(50)));
  EXPECT_FALSE(dna.IsHigherThenTotalDNA(IdleCurrency(49)));
  dna.SubtractFromDNA(IdleCurrency(50));
  EXPECT_EQ(dna.GetCurrentDNA(), IdleCurrency::Zero);
}

TEST(CurrencyDNAConfigDataTest, HeldDnaIsSavedAndAbsentReadsAsTheCap) {
  testsupport::DataStore store;
  CurrencyDNAConfigData dna = Dna(0, 100, 0);
  // Nothing is saved yet, so the load replaces the 0 held with the cap of 100.
  dna.Load();
  EXPECT_EQ(dna.GetCurrentDNA(), IdleCurrency(100));
  dna.dnaCurrentValue = IdleCurrency(1.0 / 3.0);
  dna.Store();
  store.Restart();
  CurrencyDNAConfigData again = Dna(0, 100, 0);
  again.Load();
  // One third has no short decimal form, so this shows that the saved text keeps enough digits.
  EXPECT_TRUE(again.GetCurrentDNA().Equals(IdleCurrency(1.0 / 3.0)));
  again.Clear();
  EXPECT_FALSE(DataManager::HasKey("dnaCurrentValue"));
}

}  // namespace
