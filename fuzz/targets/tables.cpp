// The data files' tables: a model's balance table and the DNA table, as a
// download or a stored copy hands them over. The first byte picks the model
// whose table it is; the rest is the text.
#include <algorithm>
#include <cstdint>

#include "core/data/dna_database.h"
#include "core/data/model_catalogue_loader.h"
#include "core/data/set_remote_data.h"
#include "fuzz_targets.h"

namespace fuzz {

namespace {

const CharacterViseModelData& ShippedCatalogue() {
  static const CharacterViseModelData catalogue = LoadModelCatalogue(ContentFolder() / "models");
  return catalogue;
}

}  // namespace

void BalanceTable(Input input) {
  BeginInput();
  if (input.empty()) return;
  // A copy per input: a table writes into the records it is given.
  const CharacterViseModelData catalogue = ShippedCatalogue().Copy();
  SetRemoteData reader = SetRemoteData::FromCatalogue(catalogue);
  reader.Start();
  const auto& entries = reader.modelElementsData;
  const std::string title = entries[input[0] % entries.size()].title;
  if (!reader.SetData(title, Text(input.subspan(1)))) return;
  // What an applied table gives the game: prices and production in play.
  for (const auto& model : catalogue.modelInfos) {
    for (const auto& record : model->validationsData) {
      record->Init();
      const auto top = static_cast<std::int32_t>(std::clamp<std::int64_t>(record->cellMaxLimit(), 0, INT32_MAX));
      (void)record->GetCurrentCost(top);
      (void)record->DefaultCellsBoost();
    }
  }
}

void DnaTable(Input input) {
  BeginInput();
  DNADatabase reader;
  if (!reader.SetData("DNA Values", Text(input))) return;
  // What an applied table gives the game: every track's price and value at
  // a few levels.
  for (IncrementalCostCalculation* track : reader.dnaData->Tracks()) {
    track->Init();
    for (const std::int32_t level : {0, 1, track->maxUpgradePossible}) {
      try {
        (void)track->CalculateCostFor(level);
      } catch (const std::exception&) {
      }
    }
  }
}

}  // namespace fuzz
