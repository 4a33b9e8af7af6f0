/*
 * Turns an absence into cells and DNA in one pass and grants nothing itself. The time is checked
 * and split for display, the base amounts are worked out, and the advert and diamond amounts are
 * scaled from them last.
 */
#include "core/game/offline_earnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

using MyCurrency::IdleCurrency;

OfflineEarnings CalculateOfflineEarnings(double absenceSeconds, IdleCurrency cellPerSecond,
                                         const CurrencyDNAConfigData& dna, const WelcomeScreenConfig& config) {
  OfflineEarnings earned;
  if (!std::isfinite(absenceSeconds) || absenceSeconds <= 0) return earned;
  // Casting a double beyond the int64 range is undefined, so the time is held to about 2^62
  // seconds first.
  constexpr double kLongest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  earned.seconds = static_cast<std::int64_t>(std::min(absenceSeconds, kLongest));
  earned.hours = earned.seconds / 3600;
  // 93784 seconds give 26 hours, 3 minutes (1563 % 60) and 4 seconds.
  earned.minutes = static_cast<int>(earned.seconds / 60 % 60);
  earned.secondsOfMinute = static_cast<int>(earned.seconds % 60);

  // A negative capacity counts as 0 and so credits no cells.
  const std::int64_t creditedSeconds =
      std::min<std::int64_t>(earned.seconds, std::max<std::int64_t>(0, config.max_offline_cell_capacity));
  earned.finalCells = IdleCurrency(static_cast<double>(creditedSeconds)) * cellPerSecond;
  earned.dnaMade = IdleCurrency(static_cast<double>(earned.seconds)) * dna.offlineGeneration.currentValue;
  earned.finalDNA = earned.dnaMade;

  const IdleCurrency total = dna.GetCurrentDNA() + earned.finalDNA;
  if (total >= dna.maxAmount.maxValue) {
    earned.dnaWasted = total - dna.maxAmount.maxValue;
    earned.finalDNA = dna.maxAmount.maxValue;
  }

  // The setting is the extra share: 0.5 gives a factor of 1.5.
  const float adFactor = 1 + config.get_more_offline_energy_after_watching_ad;
  const float diamondFactor = 1 + config.get_more_offline_energy_after_spend_diamnds;
  earned.finalCellsAfterAd = earned.finalCells * adFactor;
  earned.finalCellsAfterDiamondSpent = earned.finalCells * diamondFactor;
  earned.finalDNAAfterAd = earned.finalDNA * adFactor;
  earned.finalDNAAfterDiamondSpent = earned.finalDNA * diamondFactor;
  return earned;
}
