#pragma once
// The DNA record: the DNA the player holds and its four upgrade tracks. One
// per game; the DNA table overwrites the tracks' parameters at every launch
// and the game database shares the record.

#include <array>

#include "core/data/dna_tracks.h"
#include "core/numbers/idle_currency.h"

class CurrencyDNAConfigData {
 public:
  // Holds the authored defaults: every track has both curves, so prices and
  // values can be computed even when no DNA table was ever applied.
  CurrencyDNAConfigData();

  DNAMaxAmount maxAmount;
  DNARegeneration regeneration;
  DNAPower power;
  DNAOfflineGeneration offlineGeneration;
  MyCurrency::IdleCurrency dnaCurrentValue;

  MyCurrency::IdleCurrency GetCurrentDNA() const { return dnaCurrentValue; }

  // One second of regeneration; DNA never ends above the cap (DNA above a
  // lowered cap falls back to it).
  void DoDNAEarnPerSec();
  // Adds, then caps.
  void AddDNA(MyCurrency::IdleCurrency amount);
  // Only when the DNA held covers the amount; otherwise nothing changes.
  void SubtractFromDNA(MyCurrency::IdleCurrency amount);
  // True when the amount is at least the DNA held: callers treat it as a refusal.
  bool IsHigherThenTotalDNA(MyCurrency::IdleCurrency amount) const;

  // "dnaCurrentValue"; absent reads as the current cap.
  void Store();
  void Load();
  void Clear();

  // The tracks in their fixed order: cap, regeneration, power, offline.
  std::array<IncrementalCostCalculation*, 4> Tracks();
};
