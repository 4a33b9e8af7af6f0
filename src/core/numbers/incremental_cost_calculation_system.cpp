/*
 * Prices an upgrade level from a start amount, a level and a coefficient, either along a line or
 * along a power curve. MakeCostCurve picks the curve by name, and callers then use it through the
 * base class. The curves keep no state, so calls may come in any order. Only the IdleCurrency
 * power has a logarithm fallback; the float forms stay within single precision.
 */
#include "core/numbers/incremental_cost_calculation_system.h"

#include <cmath>
#include <limits>

#include "core/numbers/float_narrowing.h"

namespace CostIncrementSystem {

using MyCurrency::IdleCurrency;

namespace {

// base^level for a base whose power (or the base itself) leaves the double
// range: the mantissa and exponent come from level × log10|base|.
IdleCurrency PowerByLogarithm(IdleCurrency base, std::int32_t level) {
  // A base of 10^200 is stored as 0.1 with exponent 201; at level 2 digits is 2 × (-1 + 201) =
  // 400, giving 0.1 with exponent 401.
  const double digits = level * (std::log10(std::fabs(base.Value())) + base.Exp());
  const double whole = std::floor(digits);
  constexpr double limit = std::numeric_limits<std::int32_t>::max();
  const double sign = base.Value() < 0 && level % 2 != 0 ? -1.0 : 1.0;
  // Clamped before the cast below, since converting an out-of-range double to int32 is undefined;
  // the largest whole let through still leaves room for the + 1.
  if (whole >= limit) return {sign * 0.9999999999999999, std::numeric_limits<std::int32_t>::max()};
  if (whole < -limit) return IdleCurrency::Zero;
  // 10^(digits - whole) lies in [1, 10): one tenth of it is a normal mantissa.
  return {sign * std::pow(10.0, digits - whole) / 10, static_cast<std::int32_t>(whole) + 1};
}

IdleCurrency Power(IdleCurrency base, std::int32_t level) {
  // A zero base must not enter here, as its logarithm is minus infinity.
  if (base.Value() != 0 && base.Exp() >= 308) return PowerByLogarithm(base, level);
  const double power = std::pow(static_cast<double>(base), level);
  if (std::isinf(power)) return PowerByLogarithm(base, level);
  return IdleCurrency(power);
}

}  // namespace

IdleCurrency IncrementalCostCalculationSystemLinear::GetNextValueCoin(IdleCurrency startingAmount,
                                                                      std::int32_t currentUpgradeValue,
                                                                      float multiplier) const {
  return startingAmount + IdleCurrency(multiplier) * IdleCurrency(currentUpgradeValue);
}

float IncrementalCostCalculationSystemLinear::GetNextValueCoin(float startingAmount, std::int32_t currentUpgradeValue,
                                                               float coefficient) const {
  return startingAmount + static_cast<float>(currentUpgradeValue) * coefficient;
}

IdleCurrency IncrementalCostCalculationSystemExponential::GetNextValueCoin(IdleCurrency startingAmount,
                                                                           std::int32_t currentUpgradeValue,
                                                                           float multiplier) const {
  // The level is the full exponent: 2 at level 3 with multiplier 1.5 gives 8 × 1.5 = 12, and level
  // 0 gives the multiplier alone.
  return Power(startingAmount, currentUpgradeValue) * IdleCurrency(multiplier);
}

float IncrementalCostCalculationSystemExponential::GetNextValueCoin(float startingAmount,
                                                                    std::int32_t currentUpgradeValue,
                                                                    float coefficient) const {
  // One power less than the amount form: the same 2, 3 and 1.5 give 4 × 1.5 = 6. Level 1 yields
  // the coefficient itself.
  const double power = std::pow(static_cast<double>(startingAmount), static_cast<double>(currentUpgradeValue) - 1);
  return MyCurrency::NarrowToFloat(power) * coefficient;
}

std::unique_ptr<IncrementalCostCalculationSystem> MakeCostCurve(std::string_view tableName) {
  // The whole name must match, case included; a new curve needs its own branch here.
  if (tableName == "CostIncrementSystem.IncrementalCostCalculationSystemLinear") {
    return std::make_unique<IncrementalCostCalculationSystemLinear>();
  }
  if (tableName == "CostIncrementSystem.IncrementalCostCalculationSystemExponential") {
    return std::make_unique<IncrementalCostCalculationSystemExponential>();
  }
  return nullptr;
}

}  // namespace CostIncrementSystem
