/*
 * Keeps the DNA held within a cap while it regenerates, is added to and is spent. The cap is the
 * maxAmount track's maxValue and the gain per second the regeneration track's currentValue, so
 * both must be up to date before the methods here run. That includes Load, which takes the cap as
 * its default. Store saves the DNA held, not the tracks.
 */
#include "core/data/currency_dna_config_data.h"

#include "core/data/data_manager.h"

namespace {

constexpr const char* kLinear = "CostIncrementSystem.IncrementalCostCalculationSystemLinear";
constexpr const char* kExponential = "CostIncrementSystem.IncrementalCostCalculationSystemExponential";

// A value curve and a price curve for one track.
void Author(IncrementalCostCalculation& track, int maxLevels, float valueStep, float priceBase, float priceFactor) {
  track.maxUpgradePossible = maxLevels;
  track.valueCalculationFormula = kLinear;
  track.multiplierForValue = valueStep;
  track.costCalculationFormula = kExponential;
  track.baseCost = priceBase;
  track.multiplierForPrice = priceFactor;
}

}  // namespace

CurrencyDNAConfigData::CurrencyDNAConfigData() {
  // Cap 100 + 20 per level; regeneration 1 + 0.5 per level; discount 0.5 %
  // per level; offline 0.1 + 0.1 per level. Each price grows by half a
  // level's worth: 1.5^level × base cells.
  maxAmount.startingAmount = 100;
  // After the level count and value step come base cost and price multiplier: here 1.5 and 100.
  Author(maxAmount, 100, 20, 1.5F, 100);
  regeneration.startingAmount = 1;
  Author(regeneration, 100, 0.5F, 1.5F, 150);
  power.startingAmount = 0;
  Author(power, 100, 0.5F, 1.5F, 200);
  offlineGeneration.startingAmount = 0.1F;
  Author(offlineGeneration, 100, 0.1F, 1.5F, 100);
}

void CurrencyDNAConfigData::DoDNAEarnPerSec() {
  const MyCurrency::IdleCurrency cap = maxAmount.maxValue;
  if (dnaCurrentValue < cap) {
    // With a cap of 100 and a gain of 1, 50 becomes 51 and returns; 99.5 becomes 100.5 and falls
    // through to the cap.
    dnaCurrentValue = dnaCurrentValue + regeneration.currentValue;
    if (!(dnaCurrentValue > cap)) return;
  }
  dnaCurrentValue = cap;
}

void CurrencyDNAConfigData::AddDNA(MyCurrency::IdleCurrency amount) {
  dnaCurrentValue = dnaCurrentValue + amount;
  if (dnaCurrentValue > maxAmount.maxValue) dnaCurrentValue = maxAmount.maxValue;
}

void CurrencyDNAConfigData::SubtractFromDNA(MyCurrency::IdleCurrency amount) {
  // An amount equal to the DNA held is covered and leaves zero; a larger one is ignored without
  // any signal.
  if (dnaCurrentValue >= amount) dnaCurrentValue = dnaCurrentValue - amount;
}

bool CurrencyDNAConfigData::IsHigherThenTotalDNA(MyCurrency::IdleCurrency amount) const {
  return amount >= dnaCurrentValue;
}

void CurrencyDNAConfigData::Store() { DataManager::Set(SavedKeys::dnaCurrentValue, dnaCurrentValue); }
void CurrencyDNAConfigData::Load() {
  dnaCurrentValue = DataManager::Get(SavedKeys::dnaCurrentValue, maxAmount.maxValue);
}
void CurrencyDNAConfigData::Clear() { DataManager::DeleteKey(std::string(SavedKeys::dnaCurrentValue.name)); }

std::array<IncrementalCostCalculation*, 4> CurrencyDNAConfigData::Tracks() {
  // The pointers lead into this very object, so they must not outlive it.
  return {&maxAmount, &regeneration, &power, &offlineGeneration};
}
