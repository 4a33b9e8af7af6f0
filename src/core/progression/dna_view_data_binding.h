#pragma once
// The upgrade controllers: one per DNA track, each prices the next purchase
// of its track for the upgrade screen and buys levels.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/data/currency_dna_config_data.h"
#include "core/numbers/idle_currency.h"

class GameDatabase;

class DnaViewDataBinding {
 public:
  // The price of a purchase and the number of levels it buys.
  using PriceForUpgrade = std::pair<MyCurrency::IdleCurrency, std::int32_t>;

  virtual ~DnaViewDataBinding() = default;

  std::int32_t multiplierValue = 1;            // levels bought per purchase
  std::function<void()> onCalculationUpdated;  // set by the upgrade screen
  std::shared_ptr<CurrencyDNAConfigData> data;
  IncrementalCostCalculation* baseData = nullptr;  // the track, inside `data`
  GameDatabase* database = nullptr;
  PriceForUpgrade calculatedPriceForUpgrade{MyCurrency::IdleCurrency::Zero, 0};

  // [virtual operations, in slot order]
  // Binds the record and this controller's track.
  virtual void Init(std::shared_ptr<CurrencyDNAConfigData> record);
  // Prices the next purchase, then AfterUpdateCalculation().
  virtual void UpdateCalculation();
  // Tells the upgrade screen, if it listens.
  virtual void AfterUpdateCalculation();
  // One level more on the track, and its new value.
  virtual void UpgradOneLevel();

  // A purchase with cells at the price last calculated: when it does not
  // exceed the player's cells, they are paid and the levels bought. The
  // levels bought; 0 when refused or when no level is left (nothing changes).
  std::int32_t BuyWithCells();

  // (zero, n) when no level is left (n ≤ 0); otherwise the sum of the prices
  // of the next n levels, n = min(multiplierValue, levels left).
  static PriceForUpgrade CalculatePrice(const IncrementalCostCalculation& track, std::int32_t multiplierValue);

 protected:
  // The controller's own track inside the record.
  virtual IncrementalCostCalculation& TrackOf(CurrencyDNAConfigData& record) const = 0;
};

class DnaMaxAmountUpgrade final : public DnaViewDataBinding {
 protected:
  IncrementalCostCalculation& TrackOf(CurrencyDNAConfigData& record) const override { return record.maxAmount; }
};

class RegenerationUpgrade final : public DnaViewDataBinding {
 protected:
  IncrementalCostCalculation& TrackOf(CurrencyDNAConfigData& record) const override { return record.regeneration; }
};

class PowerUpgrade final : public DnaViewDataBinding {
 protected:
  IncrementalCostCalculation& TrackOf(CurrencyDNAConfigData& record) const override { return record.power; }
};

class OfflineGenerationUpgrade final : public DnaViewDataBinding {
 protected:
  IncrementalCostCalculation& TrackOf(CurrencyDNAConfigData& record) const override { return record.offlineGeneration; }
};
