/*
 * Prices and sells the levels of one DNA track. Init binds the track, UpdateCalculation stores a
 * price with its level count, and BuyWithCells spends exactly that stored pair, so a caller
 * reprices after a change of level or multiplier before buying again.
 */
#include "core/progression/dna_view_data_binding.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/game_database.h"

void DnaViewDataBinding::Init(std::shared_ptr<CurrencyDNAConfigData> record) {
  if (!record) throw std::invalid_argument("DNA upgrade controller: no DNA record to bind");
  data = std::move(record);
  // Points into the record that `data` keeps alive, so the two must change together.
  baseData = &TrackOf(*data);
}

void DnaViewDataBinding::UpdateCalculation() {
  calculatedPriceForUpgrade = CalculatePrice(*baseData, multiplierValue);
  AfterUpdateCalculation();
}

void DnaViewDataBinding::AfterUpdateCalculation() {
  if (onCalculationUpdated) onCalculationUpdated();
}

void DnaViewDataBinding::UpgradOneLevel() {
  baseData->IncrementUpgrade();
  baseData->CalculateNextValue();
}

std::int32_t DnaViewDataBinding::BuyWithCells() {
  const auto [price, levels] = calculatedPriceForUpgrade;
  if (levels <= 0 || database == nullptr || !database->IsLowerThenTotalCells(price)) return 0;
  database->SubtractFromTotalUserCoin(price);
  for (std::int32_t i = 0; i < levels; ++i) UpgradOneLevel();
  return levels;
}

DnaViewDataBinding::PriceForUpgrade DnaViewDataBinding::CalculatePrice(const IncrementalCostCalculation& track,
                                                                       std::int32_t multiplierValue) {
  const std::int32_t levels = std::min(multiplierValue, track.maxUpgradePossible - track.currentUpgradeValue);
  if (levels <= 0) return {MyCurrency::IdleCurrency::Zero, levels};
  MyCurrency::IdleCurrency price = MyCurrency::IdleCurrency::Zero;
  // At level 3 of at most 5, a multiplier of 10 leaves 2 levels, and the prices of levels 4 and 5
  // are summed.
  for (std::int32_t level = track.currentUpgradeValue + 1; level <= track.currentUpgradeValue + levels; ++level) {
    price = price + track.CalculateCostFor(level);
  }
  return {price, levels};
}
