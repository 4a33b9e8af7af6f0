#pragma once
// The four DNA upgrade tracks: cap, regeneration, price discount ("power")
// and offline production.

#include <string_view>

#include "core/data/incremental_cost_calculation.h"

class DNAMaxAmount final : public DnaAmountTrack {
 public:
  MyCurrency::IdleCurrency maxValue;  // the DNA cap

  std::string_view Getkey() const override { return "DNAMaxAmount"; }
  const IntKey& LevelKey() const override { return SavedKeys::dnaMaxAmountUpgrade; }
  void CalculateNextValue() override { maxValue = CalculateValueFor(currentUpgradeValue); }
};

class DNARegeneration final : public DnaAmountTrack {
 public:
  MyCurrency::IdleCurrency currentValue;  // DNA added per second

  std::string_view Getkey() const override { return "DNARegeneration"; }
  const IntKey& LevelKey() const override { return SavedKeys::dnaRegenerationUpgrade; }
  void CalculateNextValue() override { currentValue = CalculateValueFor(currentUpgradeValue); }
};

class DNAPower final : public IncrementalCostCalculation {
 public:
  float startingAmount = 0.0F;
  float currentValue = 0.0F;  // discount on element prices, in percent

  std::string_view Getkey() const override { return "DNAPower"; }
  const IntKey& LevelKey() const override { return SavedKeys::dnaPowerUpgrade; }
  // The single-precision value curve.
  float ValueAt(std::int32_t level) const {
    return ValueCurve().GetNextValueCoin(startingAmount, level, multiplierForValue);
  }
  MyCurrency::IdleCurrency CalculateValueFor(std::int32_t level) const override {
    return MyCurrency::IdleCurrency(ValueAt(level));
  }
  void CalculateNextValue() override { currentValue = ValueAt(currentUpgradeValue); }
  // The factor element prices are multiplied by: (100 − discount) / 100.
  float GetCurrentPowerMultiplier() const { return (100.0F - currentValue) / 100.0F; }
};

class DNAOfflineGeneration final : public DnaAmountTrack {
 public:
  MyCurrency::IdleCurrency currentValue;  // DNA per second while the game is closed

  std::string_view Getkey() const override { return "DNAOfflineGeneration"; }
  const IntKey& LevelKey() const override { return SavedKeys::dnaOfflineGenerationUpgrade; }
  void CalculateNextValue() override { currentValue = CalculateValueFor(currentUpgradeValue); }
};
