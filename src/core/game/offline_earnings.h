#pragma once
// What an absence earns, as the welcome-back screen offers it, the headless
// game grants it and the simulator's returning player collects it: cells
// for at most `max_offline_cell_capacity` seconds of production, DNA at the
// offline rate for the whole absence (never above the cap), and the larger
// amounts for an advert or for diamonds.

#include <cstdint>
#include <optional>

#include "config/balance_records.h"
#include "core/data/currency_dna_config_data.h"
#include "core/numbers/idle_currency.h"

struct OfflineEarnings {
  std::int64_t seconds = 0;  // the whole absence, truncated
  // The absence as the player reads it: every hour of it (a day and two
  // hours are 26), then the minutes and seconds of the last hour.
  std::int64_t hours = 0;
  int minutes = 0;
  int secondsOfMinute = 0;

  // The DNA the whole absence made, before the cap (what the screen says was made).
  MyCurrency::IdleCurrency dnaMade;
  MyCurrency::IdleCurrency finalCells;
  MyCurrency::IdleCurrency finalCellsAfterAd;
  MyCurrency::IdleCurrency finalCellsAfterDiamondSpent;
  MyCurrency::IdleCurrency finalDNA;
  MyCurrency::IdleCurrency finalDNAAfterAd;
  MyCurrency::IdleCurrency finalDNAAfterDiamondSpent;
  // The DNA that does not fit under the cap; empty when all of it fits.
  std::optional<MyCurrency::IdleCurrency> dnaWasted;
};

// `cellPerSecond` is the production without boosts; `dna` gives the DNA held,
// the cap and the offline rate. A negative or non-finite absence earns nothing.
OfflineEarnings CalculateOfflineEarnings(double absenceSeconds, MyCurrency::IdleCurrency cellPerSecond,
                                         const CurrencyDNAConfigData& dna, const WelcomeScreenConfig& config);
