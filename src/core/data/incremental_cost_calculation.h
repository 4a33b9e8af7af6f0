#pragma once
// An upgrade track of the DNA economy: levels bought with cells, a price curve
// for the next level and a value curve for what a level gives. Both curves are
// chosen by name (the DNA table) and made by Init().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/saved_keys.h"
#include "core/numbers/idle_currency.h"
#include "core/numbers/incremental_cost_calculation_system.h"

class IncrementalCostCalculation {
 public:
  using Curve = CostIncrementSystem::IncrementalCostCalculationSystem;

  virtual ~IncrementalCostCalculation() = default;

  std::int32_t currentUpgradeValue = 0;  // levels bought (saved)
  std::int32_t maxUpgradePossible = 100;
  float baseCost = 0.0F;
  float multiplierForPrice = 1.01F;
  std::string costCalculationFormula;
  std::shared_ptr<const Curve> incrementalCostCalculationSystem;  // the price curve
  float multiplierForValue = 1.01F;
  std::string valueCalculationFormula;
  std::shared_ptr<const Curve> incrementaValueCalculationSystem;  // the value curve

  // [virtual operations, in slot order]
  virtual std::string_view Getkey() const = 0;
  // Makes both curves from their names; a name that is no curve leaves that
  // curve empty (the DNA table reader refuses such names beforehand).
  virtual void Init();
  virtual void Store();
  virtual void Load();
  virtual void Clear();
  // Stores the value at currentUpgradeValue as the track's current value.
  virtual void CalculateNextValue() = 0;
  virtual MyCurrency::IdleCurrency CalculateValueFor(std::int32_t level) const = 0;
  // One level more, kept within 0 … maxUpgradePossible.
  virtual void IncrementUpgrade();

  // The price of the purchase that reaches `level`.
  MyCurrency::IdleCurrency CalculateCostFor(std::int32_t level) const;

  // The saved key of the track's level: key name + "Upgrade".
  virtual const IntKey& LevelKey() const = 0;

 protected:
  // The curves, or std::logic_error naming the track when one is missing.
  const Curve& PriceCurve() const;
  const Curve& ValueCurve() const;
};

// A track whose value is an amount of DNA (cap, regeneration, offline).
class DnaAmountTrack : public IncrementalCostCalculation {
 public:
  float startingAmount = 0.0F;  // value curve start
  MyCurrency::IdleCurrency CalculateValueFor(std::int32_t level) const override;
};
