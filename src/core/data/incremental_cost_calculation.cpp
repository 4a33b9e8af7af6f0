/*
 * Holds the level, price and value logic common to the DNA upgrade tracks. Init() turns the two
 * formula names into curve objects, which the calculations then use with the track's base amount
 * and multiplier. The level is kept between 0 and the table's top level both on loading and on
 * upgrading.
 */
#include "core/data/incremental_cost_calculation.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/data_manager.h"

// Call again after the formula names change, since the curves built earlier stay in use until
// then.
void IncrementalCostCalculation::Init() {
  incrementalCostCalculationSystem = CostIncrementSystem::MakeCostCurve(costCalculationFormula);
  incrementaValueCalculationSystem = CostIncrementSystem::MakeCostCurve(valueCalculationFormula);
}

void IncrementalCostCalculation::Store() { DataManager::Set(LevelKey(), currentUpgradeValue); }
void IncrementalCostCalculation::Load() {
  // The table in force sets the top level; a level above it (a table that
  // lowered it, or damage) reads as the top.
  currentUpgradeValue = DataManager::Get(LevelKey(), 0, std::max(maxUpgradePossible, 0), DataManager::OutOfRange::Clamp);
}
// Removes only the saved level; currentUpgradeValue stays, and a later Store() would write it
// back.
void IncrementalCostCalculation::Clear() { DataManager::DeleteKey(std::string(LevelKey().name)); }

void IncrementalCostCalculation::IncrementUpgrade() {
  // At level 5 of 5 this stays at 5. The inner max keeps the upper bound from falling below 0,
  // which std::clamp does not allow.
  currentUpgradeValue = std::clamp(currentUpgradeValue + 1, 0, std::max(maxUpgradePossible, 0));
}

MyCurrency::IdleCurrency IncrementalCostCalculation::CalculateCostFor(std::int32_t level) const {
  return PriceCurve().GetNextValueCoin(MyCurrency::IdleCurrency(baseCost), level, multiplierForPrice);
}

const IncrementalCostCalculation::Curve& IncrementalCostCalculation::PriceCurve() const {
  // Reached when Init() has not run or did not know the formula name.
  if (!incrementalCostCalculationSystem) {
    throw std::logic_error("DNA track '" + std::string(Getkey()) + "' has no price curve (\"" + costCalculationFormula +
                           "\")");
  }
  return *incrementalCostCalculationSystem;
}

const IncrementalCostCalculation::Curve& IncrementalCostCalculation::ValueCurve() const {
  if (!incrementaValueCalculationSystem) {
    throw std::logic_error("DNA track '" + std::string(Getkey()) + "' has no value curve (\"" +
                           valueCalculationFormula + "\")");
  }
  return *incrementaValueCalculationSystem;
}

MyCurrency::IdleCurrency DnaAmountTrack::CalculateValueFor(std::int32_t level) const {
  return ValueCurve().GetNextValueCoin(MyCurrency::IdleCurrency(startingAmount), level, multiplierForValue);
}
