#pragma once
// Cost curves: a start amount, a level and a coefficient give the price (or
// value) at that level. Curves hold no state; a balance table names its curve.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/numbers/idle_currency.h"

namespace CostIncrementSystem {

class IncrementalCostCalculationSystem {
 public:
  virtual ~IncrementalCostCalculationSystem() = default;
  // Pass an IdleCurrency start amount explicitly: an int converts to float
  // more readily and would pick the single-precision form.
  virtual MyCurrency::IdleCurrency GetNextValueCoin(MyCurrency::IdleCurrency startingAmount,
                                                    std::int32_t currentUpgradeValue, float multiplier) const = 0;
  virtual float GetNextValueCoin(float startingAmount, std::int32_t currentUpgradeValue, float coefficient) const = 0;
  virtual void Init() {}
};

// s + c × L.
class IncrementalCostCalculationSystemLinear : public IncrementalCostCalculationSystem {
 public:
  MyCurrency::IdleCurrency GetNextValueCoin(MyCurrency::IdleCurrency startingAmount, std::int32_t currentUpgradeValue,
                                            float multiplier) const override;
  float GetNextValueCoin(float startingAmount, std::int32_t currentUpgradeValue, float coefficient) const override;
};

// s^L × c for amounts; s^(L - 1) × c in single precision. A power beyond the
// range of a double is taken through logarithms, so prices keep growing.
class IncrementalCostCalculationSystemExponential : public IncrementalCostCalculationSystem {
 public:
  MyCurrency::IdleCurrency GetNextValueCoin(MyCurrency::IdleCurrency startingAmount, std::int32_t currentUpgradeValue,
                                            float multiplier) const override;
  float GetNextValueCoin(float startingAmount, std::int32_t currentUpgradeValue, float coefficient) const override;
};

// "CostIncrementSystem.IncrementalCostCalculationSystemLinear" or
// "CostIncrementSystem.IncrementalCostCalculationSystemExponential"; nullptr
// for any other name.
std::unique_ptr<IncrementalCostCalculationSystem> MakeCostCurve(std::string_view tableName);

}  // namespace CostIncrementSystem
