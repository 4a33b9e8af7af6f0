/*
 * Checks the upgrade tracks of CurrencyDNAConfigData: how levels are stored, how values and prices
 * follow the named curves, and how DnaViewDataBinding prices a purchase. A track gets its amounts
 * and formula names first, then Init turns the names into curve objects, and after that it can
 * calculate values and costs. Store, Load and Clear work on the level alone, under a key made from
 * the track's own key name.
 */
#include "core/data/dna_tracks.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/currency_dna_config_data.h"
#include "core/data/data_manager.h"
#include "core/progression/dna_view_data_binding.h"
#include "support/amount_near.h"
#include "support/case_name.h"
#include "support/data_store.h"

namespace {

using MyCurrency::IdleCurrency;

constexpr const char* kLinear = "CostIncrementSystem.IncrementalCostCalculationSystemLinear";
constexpr const char* kExponential = "CostIncrementSystem.IncrementalCostCalculationSystemExponential";

TEST(DnaTracksTest, EachTrackSavesItsLevelUnderItsKeyNameAndUpgrade) {
  testsupport::DataStore store;
  CurrencyDNAConfigData dna;
  int level = 1;
  for (IncrementalCostCalculation* track : dna.Tracks()) {
    EXPECT_EQ(track->LevelKey().name, std::string(track->Getkey()) + "Upgrade");
    // Gives the tracks different levels, 1, 2, 3 and so on in Tracks() order, so two tracks
    // sharing a key would show up after the restart. Power comes third, hence the 3 read below.
    track->currentUpgradeValue = level++;
    track->Store();
  }
  EXPECT_EQ(DataManager::GetInt("DNAPowerUpgrade", 0), 3);
  store.Restart();
  CurrencyDNAConfigData again;
  level = 1;
  for (IncrementalCostCalculation* track : again.Tracks()) {
    track->Load();
    EXPECT_EQ(track->currentUpgradeValue, level++) << track->Getkey();
    track->Clear();
    // Loading after Clear must give 0, which shows that the stored level is gone and not just the
    // field reset.
    track->Load();
    EXPECT_EQ(track->currentUpgradeValue, 0) << track->Getkey();
  }
}

TEST(DnaTracksTest, CapValueAndPriceFollowTheirCurves) {
  DNAMaxAmount cap;
  cap.startingAmount = 50;
  cap.multiplierForValue = 10;
  cap.valueCalculationFormula = kLinear;
  cap.baseCost = 2;
  cap.multiplierForPrice = 3;
  cap.costCalculationFormula = kExponential;
  cap.Init();
  cap.currentUpgradeValue = 7;
  cap.CalculateNextValue();
  // Linear curve: 50 + 7 × 10 = 120.
  EXPECT_TRUE(testsupport::AmountNear(cap.maxValue, 120));
  // Exponential curve: 2^10 × 3 = 3072. The exponent here is the level itself, while the power
  // track's value further down uses the level minus one.
  EXPECT_TRUE(testsupport::AmountNear(cap.CalculateCostFor(10), 3072));
}

struct PowerCase {
  float value;
  float multiplier;
  friend std::ostream& operator<<(std::ostream& os, const PowerCase& c) { return os << c.value << "%"; }
};

class PowerMultiplierTest : public testing::TestWithParam<PowerCase> {};

// currentValue is a discount in percent, and the factor is 1 - value / 100: 30 gives 0.7, and 100
// makes the price zero.
TEST_P(PowerMultiplierTest, DiscountInPercentGivesThePriceFactor) {
  DNAPower power;
  power.currentValue = GetParam().value;
  EXPECT_FLOAT_EQ(power.GetCurrentPowerMultiplier(), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Values, PowerMultiplierTest,
                         testing::Values(PowerCase{0, 1}, PowerCase{30, 0.7F}, PowerCase{100, 0}),
                         testsupport::CaseNames());

TEST(DnaTracksTest, PowerUsesTheSinglePrecisionCurve) {
  DNAPower power;
  power.startingAmount = 2;
  power.multiplierForValue = 3;
  power.valueCalculationFormula = kExponential;
  power.costCalculationFormula = kLinear;
  power.Init();
  power.currentUpgradeValue = 10;
  power.CalculateNextValue();
  EXPECT_FLOAT_EQ(power.currentValue, 1536.0F);  // 2^(10-1) × 3
  // At level 1 the exponent is 0, so the result is 2^0 × 3 = 3 whatever the starting amount.
  EXPECT_EQ(power.CalculateValueFor(1), IdleCurrency(3.0F));
}

TEST(DnaTracksTest, ATrackAtItsLastLevelStaysThereAndOffersNothing) {
  CurrencyDNAConfigData dna;
  DNARegeneration& track = dna.regeneration;
  track.Init();
  track.maxUpgradePossible = 100;
  track.currentUpgradeValue = 100;
  track.IncrementUpgrade();
  EXPECT_EQ(track.currentUpgradeValue, 100);
  // The result pairs the total price with the number of levels it buys; zero and 0 mean there is
  // nothing left to buy.
  const DnaViewDataBinding::PriceForUpgrade price = DnaViewDataBinding::CalculatePrice(track, 1);
  EXPECT_EQ(price.first, IdleCurrency::Zero);
  EXPECT_EQ(price.second, 0);
}

TEST(DnaTracksTest, APurchaseOfSeveralLevelsSumsTheirPricesUpToTheLast) {
  CurrencyDNAConfigData dna;
  DNAOfflineGeneration& track = dna.offlineGeneration;
  track.Init();
  track.maxUpgradePossible = 100;
  track.currentUpgradeValue = 98;
  // Ten levels are asked for at level 98 of 100, so just 99 and 100 are priced and the count comes
  // back as 2.
  const DnaViewDataBinding::PriceForUpgrade price = DnaViewDataBinding::CalculatePrice(track, 10);
  EXPECT_EQ(price.second, 2);
  EXPECT_EQ(price.first, track.CalculateCostFor(99) + track.CalculateCostFor(100));
  track.currentUpgradeValue = 0;
  // The price belongs to the level being reached: going from 0 to 1 costs CalculateCostFor(1).
  EXPECT_EQ(DnaViewDataBinding::CalculatePrice(track, 1).first, track.CalculateCostFor(1));
}

TEST(DnaTracksTest, ATrackWithoutACurveSaysWhich) {
  DNAMaxAmount cap;
  cap.valueCalculationFormula = "Quadratic";
  cap.costCalculationFormula = kLinear;
  // Init accepts an unknown curve name without throwing. The error comes with the first
  // calculation and names the track's class.
  cap.Init();
  try {
    cap.CalculateNextValue();
    FAIL() << "computed a value without a curve";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("DNAMaxAmount"), std::string::npos) << error.what();
  }
}

// These defaults stay in force when a DNA table is rejected, so they must name known curves and
// give a first level that costs something.
TEST(DnaTracksTest, TheAuthoredDefaultsGiveEveryTrackBothCurves) {
  CurrencyDNAConfigData dna;
  for (IncrementalCostCalculation* track : dna.Tracks()) {
    track->Init();
    EXPECT_NE(track->incrementalCostCalculationSystem, nullptr) << track->Getkey();
    EXPECT_NE(track->incrementaValueCalculationSystem, nullptr) << track->Getkey();
    EXPECT_NO_THROW(track->CalculateNextValue()) << track->Getkey();
    EXPECT_GT(track->CalculateCostFor(1), IdleCurrency::Zero) << track->Getkey();
  }
}

}  // namespace
