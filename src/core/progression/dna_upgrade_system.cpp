/*
 * Builds one controller per DNA track and keeps all four priced, each starting at one level per
 * purchase.
 */
#include "core/progression/dna_upgrade_system.h"

#include "core/data/game_database.h"

void DNAUpgradeSystem::Init(GameDatabase& database) {
  binding = {std::make_unique<DnaMaxAmountUpgrade>(), std::make_unique<RegenerationUpgrade>(),
             std::make_unique<PowerUpgrade>(), std::make_unique<OfflineGenerationUpgrade>()};
  for (const std::unique_ptr<DnaViewDataBinding>& controller : binding) {
    controller->multiplierValue = 1;
    // BuyWithCells refuses to sell while this pointer is null.
    controller->database = &database;
    controller->Init(database.dnaConfigData);
    // Prices the track that Init has just bound, so it must follow it.
    controller->UpdateCalculation();
  }
}

void DNAUpgradeSystem::UpdateCalculation() {
  for (const std::unique_ptr<DnaViewDataBinding>& controller : binding) {
    if (controller) controller->UpdateCalculation();
  }
}
