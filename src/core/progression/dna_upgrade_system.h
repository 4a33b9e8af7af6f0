#pragma once
// The four upgrade controllers, in track order. The game manager owns one and
// initialises it once the game database has loaded.

#include <array>
#include <memory>

#include "core/progression/dna_view_data_binding.h"

class GameDatabase;

class DNAUpgradeSystem {
 public:
  std::array<std::unique_ptr<DnaViewDataBinding>, 4> binding;

  // Creates the controllers over the database's DNA record and prices each.
  void Init(GameDatabase& database);
  void UpdateCalculation();
};
