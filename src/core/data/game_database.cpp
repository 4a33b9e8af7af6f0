/*
 * Builds the working models and elements from the catalogue, loads and saves player progress
 * through DataManager, and keeps the cell wallet. Init() links each element to its record and
 * loads the DNA; the game record and the wallet are loaded by separate calls afterwards. Elements
 * are shared between the models, the flat list and the type index, so a change made through one is
 * seen by the others.
 */
#include "core/data/game_database.h"

#include <stdexcept>

#include "core/data/data_manager.h"
#include "core/data/dna_database.h"
#include "core/data/saved_keys.h"
#include "platform/log/log.h"

GameDatabase::GameDatabase(CharacterViseModelData catalogue, NewPlayerDefaults newPlayer)
    : characterViseModelData(std::move(catalogue)), newPlayerDefaults(newPlayer) {}

void GameDatabase::Init() {
  // Works on a copy because the steps below write into the records through shared pointers.
  modelsDataArray = characterViseModelData.Copy().modelInfos;
  modelTypes.clear();
  for (const std::shared_ptr<ModelInfo>& definition : modelsDataArray) modelTypes.push_back(definition->modelType);
  OrgansInit();
  // The published record is used directly, not copied, so levels loaded here are visible to its
  // other holders.
  dnaConfigData =
      DNADatabase::dnaDataStatic() ? DNADatabase::dnaDataStatic() : std::make_shared<CurrencyDNAConfigData>();
  LoadDNA();
}

void GameDatabase::GenerateBodyParts(ModelInfo& definition) {
  definition.bodyPartsData.clear();
  for (const std::shared_ptr<BaseValidation>& record : definition.validationsData) {
    record->modelType = definition.modelType;
    auto element = std::make_shared<BodyPart>();
    // The element shares the record with validationsData; progress loaded into it is seen from
    // both sides.
    element->data = record;
    element->elementType = record->elementType;
    definition.bodyPartsData.push_back(std::move(element));
  }
}

void GameDatabase::OrgansInit() {
  // Without this a second run would list the elements twice and double SumOfElementProduction().
  allModelsBodyPartData.clear();
  for (const std::shared_ptr<ModelInfo>& definition : modelsDataArray) {
    GenerateBodyParts(*definition);
    allModelsBodyPartData.insert(allModelsBodyPartData.end(), definition->bodyPartsData.begin(),
                                 definition->bodyPartsData.end());
  }
  for (const std::shared_ptr<BodyPart>& element : allModelsBodyPartData) {
    element->data->Init();
    element->data->LoadData();
    // A second element of the same type is still loaded and still counts towards production, but
    // GetBodyPart() finds only the first.
    if (mapping.contains(element->elementType)) {
      platform::Log::Error("DATA", "Dupplicate key : " + element->data->name);
      continue;
    }
    mapping.emplace(element->elementType, element);
  }
}

void GameDatabase::LoadDNA() {
  for (IncrementalCostCalculation* track : dnaConfigData->Tracks()) {
    // The order matters: Load() limits the level by the table's top level, Init() builds the
    // curves from their names, and CalculateNextValue() needs both. Without the curves it throws
    // std::logic_error.
    track->Load();
    track->Init();
    track->CalculateNextValue();
  }
  dnaConfigData->Load();
}

void GameDatabase::LoadGameData() {
  const std::string key(SavedKeys::gameData.name);
  const std::string text = DataManager::Get(SavedKeys::gameData);
  try {
    // One bad member (diamonds of 1e10, a timer of 1e39) costs only itself:
    // it reads as its default and the rest of the record stays.
    std::vector<platform::json::JsonError> faults;
    gameData = platform::json::ReadTolerant<GameData>(text, faults);
    std::string repairs;
    for (const platform::json::JsonError& fault : faults) repairs += (repairs.empty() ? "" : "; ") + std::string(fault.what());
    // Runs after the tolerant read, because a number can fit its type and still be out of range,
    // such as a counter of -3.
    for (const std::string& repair : gameData.Repair()) repairs += (repairs.empty() ? "" : "; ") + repair;
    gameData.GenerateDefaultData();
    if (!repairs.empty()) {
      // The original text is set aside before SaveGameData() overwrites it under the same key. A
      // record without repairs is not written back here, even if default models were added.
      DataManager::KeepUnreadable(key, text, "values the game cannot hold: " + repairs,
                                  "the record with those members at their defaults");
      SaveGameData();
    }
    return;
  } catch (const platform::json::JsonError& error) {
    // An absent record is a new player, not damage.
    if (DataManager::HasKey(key)) DataManager::KeepUnreadable(key, text, error.what());
  }
  gameData = GameData{};
  // The starting diamonds are given only when the whole record is absent or unreadable; a single
  // bad diamonds member reads as 0 instead.
  gameData.userDiamonds(newPlayerDefaults.default_free_user_diamonds_count);
  gameData.GenerateDefaultData();
  SaveGameData();
}

void GameDatabase::LoadUserTotalCells() {
  totalUserCells = DataManager::Get(SavedKeys::userTotalCell,
                                    MyCurrency::IdleCurrency(newPlayerDefaults.default_cell_in_game_starting));
}

void GameDatabase::SaveGameData() { DataManager::SetObject(std::string(SavedKeys::gameData.name), gameData); }
void GameDatabase::SaveUserTotalCells() { DataManager::Set(SavedKeys::userTotalCell, totalUserCells); }

void GameDatabase::SaveDNA() {
  for (IncrementalCostCalculation* track : dnaConfigData->Tracks()) track->Store();
  dnaConfigData->Store();
}

void GameDatabase::SetGameOfflineTime(DateTime utc) {
  // The time and its flag belong together: a UTC time without the flag would be shifted as if it
  // were local by GetGameOfflineTime().
  DataManager::Set(SavedKeys::offlineGameTime, utc);
  DataManager::Set(SavedKeys::offlineGameTimeIsUtc, true);
}

DateTime GameDatabase::GetGameOfflineTime() const {
  const std::string key(SavedKeys::offlineGameTime.name);
  if (!DataManager::HasKey(key)) return UtcNow();
  const DateTime saved = DataManager::GetDate(key, UtcNow());
  if (DataManager::Get(SavedKeys::offlineGameTimeIsUtc)) return saved;
  // Saved as local time by an earlier version: moved to UTC by the zone the
  // device is in now, the best guess there is.
  return saved.AddSeconds(UtcNow().SecondsSince(LocalNow()));
}

void GameDatabase::OnDestroy() {
  SaveDNA();
  SaveUserTotalCells();
}

MyCurrency::IdleCurrency GameDatabase::AddIntoTotalUserCoin(MyCurrency::IdleCurrency coin) {
  totalUserCells = totalUserCells + coin;
  return totalUserCells;
}

void GameDatabase::SubtractFromTotalUserCoin(MyCurrency::IdleCurrency coin) {
  // A shortfall is silent: with 50 cells, a charge of 80 leaves 50 and the caller is not told. Use
  // IsLowerThenTotalCells() first to know the outcome.
  if (totalUserCells >= coin) totalUserCells = totalUserCells - coin;
}

MyCurrency::IdleCurrency GameDatabase::SumOfElementProduction() const {
  MyCurrency::IdleCurrency sum = MyCurrency::IdleCurrency::Zero;
  for (const std::shared_ptr<BodyPart>& element : allModelsBodyPartData) {
    const BaseValidation& record = *element->data;
    // An empty element adds exactly zero; most are empty for most of a game.
    if (record.currentTotalActiveCells == 0) continue;
    sum = sum + MyCurrency::IdleCurrency(record.cellsBoostPerUpgrade.ToDouble()) *
                    MyCurrency::IdleCurrency(record.currentTotalActiveCells);
  }
  return sum;
}

GameDatabase::ModelInfo& GameDatabase::GetModelInfo(ModelType type) {
  // The reference points into the working copy, so fetch it again after Init() rebuilds that list.
  for (const std::shared_ptr<ModelInfo>& definition : modelsDataArray) {
    if (definition->modelType == type) return *definition;
  }
  throw std::out_of_range("Key not found : " + std::string(ToString(type)));
}

BodyPart& GameDatabase::GetBodyPart(ElementType type) {
  const auto found = mapping.find(type);
  if (found == mapping.end()) throw std::out_of_range("Key not found : " + ToString(type));
  return *found->second;
}
