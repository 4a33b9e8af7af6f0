/*
 * Checks DNA upgrades through the bindings the system builds over the database's config. The
 * fixture initialises the database first and then hands it to the system, because the bindings
 * point at the database's own tracks. Each test then buys through a binding or edits a track
 * directly, and reads the result back from both the track and the binding's price. The price is a
 * stored pair of cost and level count, so the tests call UpdateCalculation before reading it after
 * a change.
 */
#include "core/progression/dna_upgrade_system.h"

#include <gtest/gtest.h>

#include "core/data/dna_database.h"
#include "core/data/game_database.h"
#include "support/catalogue.h"
#include "support/data_store.h"

namespace {

using MyCurrency::IdleCurrency;

class DNAUpgradeSystemTest : public testing::Test {
 protected:
  DNAUpgradeSystemTest() : database(testsupport::FixtureCatalogue()) {
    database.Init();
    system.Init(database);
  }
  testsupport::DataStore store;
  GameDatabase database;
  DNAUpgradeSystem system;
};

TEST_F(DNAUpgradeSystemTest, FourControllersInTrackOrderPricedAtOnce) {
  CurrencyDNAConfigData& dna = *database.dnaConfigData;
  const std::array<IncrementalCostCalculation*, 4> tracks = dna.Tracks();
  for (std::size_t i = 0; i < 4; ++i) {
    const DnaViewDataBinding& controller = *system.binding[i];
    EXPECT_EQ(controller.baseData, tracks[i]);
    EXPECT_EQ(controller.data, database.dnaConfigData);
    EXPECT_EQ(controller.database, &database);
    EXPECT_EQ(controller.multiplierValue, 1);
    EXPECT_EQ(controller.calculatedPriceForUpgrade.first, tracks[i]->CalculateCostFor(1));
    EXPECT_EQ(controller.calculatedPriceForUpgrade.second, 1);
  }
}

TEST_F(DNAUpgradeSystemTest, BuyingALevelRaisesTheTrackAndItsValue) {
  DnaViewDataBinding& cap = *system.binding[0];
  // Copied by value, since the purchase below changes maxValue in place.
  const IdleCurrency before = database.dnaConfigData->maxAmount.maxValue;
  int told = 0;
  cap.onCalculationUpdated = [&told] { ++told; };
  cap.UpgradOneLevel();
  system.UpdateCalculation();
  EXPECT_EQ(database.dnaConfigData->maxAmount.currentUpgradeValue, 1);
  EXPECT_GT(database.dnaConfigData->maxAmount.maxValue, before);
  // With level 1 owned, the stored price has to be the cost of level 2.
  EXPECT_EQ(cap.calculatedPriceForUpgrade.first, database.dnaConfigData->maxAmount.CalculateCostFor(2));
  EXPECT_EQ(told, 1);
}

TEST_F(DNAUpgradeSystemTest, AtTheLastLevelThePriceIsZeroAndBuyingChangesNothing) {
  DNAPower& power = database.dnaConfigData->power;
  // Writing the level directly skips a purchase, so CalculateNextValue has to bring currentValue
  // into line before it is saved for the comparison.
  power.currentUpgradeValue = power.maxUpgradePossible;
  power.CalculateNextValue();
  const float value = power.currentValue;
  system.UpdateCalculation();
  DnaViewDataBinding& controller = *system.binding[2];
  EXPECT_EQ(controller.calculatedPriceForUpgrade.first, IdleCurrency::Zero);
  EXPECT_EQ(controller.calculatedPriceForUpgrade.second, 0);
  controller.UpgradOneLevel();
  EXPECT_EQ(power.currentUpgradeValue, power.maxUpgradePossible);
  EXPECT_EQ(power.currentValue, value);
}

}  // namespace
