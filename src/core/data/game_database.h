#pragma once
// The in-memory home of the game's data for the life of the game scene:
// models and their run-time elements, the element index, the cell wallet and
// production, the saved game-data record and the DNA record.
//
// Start-up order: Init(), LoadGameData(), LoadUserTotalCells(). It decides
// nothing about play; spending rules and status changes belong to the game
// manager.

#include <map>
#include <memory>
#include <vector>

#include "core/data/body_part.h"
#include "core/data/currency_dna_config_data.h"
#include "core/data/date_time.h"
#include "core/data/element_type.h"
#include "core/data/game_data.h"
#include "core/data/model_definition.h"
#include "core/data/model_type.h"
#include "core/numbers/idle_currency.h"

// What a new player starts with (the game's configured defaults).
struct NewPlayerDefaults {
  int default_cell_in_game_starting = 100;
  int default_free_user_diamonds_count = 10;
};

class GameDatabase {
 public:
  using ModelInfo = ModelDefinition;
  using NewPlayerDefaults = ::NewPlayerDefaults;

  explicit GameDatabase(CharacterViseModelData catalogue, NewPlayerDefaults newPlayer = {});

  // [data, in record order]
  const CharacterViseModelData characterViseModelData;  // as authored; never modified
  std::vector<ModelType> modelTypes;                    // catalogue order
  std::vector<std::shared_ptr<BodyPart>> allModelsBodyPartData;
  std::vector<std::shared_ptr<ModelInfo>> modelsDataArray;   // the working copy of the catalogue
  std::map<ElementType, std::shared_ptr<BodyPart>> mapping;  // the element index: the first element of a type
  MyCurrency::IdleCurrency cellPerSecond;
  GameData gameData;
  MyCurrency::IdleCurrency totalUserCells;
  std::shared_ptr<CurrencyDNAConfigData> dnaConfigData;
  NewPlayerDefaults newPlayerDefaults;

  // [start-up]
  // Copies the catalogue, builds and loads every element, takes the DNA
  // record the DNA table reader published (the authored defaults when none
  // was) and loads the DNA.
  void Init();
  // The saved record, or a fresh one (saved at once) when there is none or it
  // cannot be read. An unreadable text is first kept under
  // "gameData_unreadable" and logged, so it can be recovered by hand.
  void LoadGameData();
  void LoadUserTotalCells();
  void OrgansInit();
  void GenerateBodyParts(ModelInfo& definition);
  // Per track (cap, regeneration, power, offline): level, curves, value; then
  // the DNA, whose default is the cap just computed.
  void LoadDNA();

  // [saving]
  void SaveGameData();
  void SaveUserTotalCells();
  void SaveDNA();
  // The moment last seen, in UTC ("offline_game_time" with its UTC flag).
  void SetGameOfflineTime(DateTime utc);
  // In UTC; now when none is saved. A value saved as local time (no flag)
  // is moved to UTC by the device's zone now.
  DateTime GetGameOfflineTime() const;
  // The scene object goes: DNA, then the cells.
  void OnDestroy();

  // [wallet]
  void SetTotalUserCells(MyCurrency::IdleCurrency value) { totalUserCells = value; }
  MyCurrency::IdleCurrency AddIntoTotalUserCoin(MyCurrency::IdleCurrency coin);
  // Only when the player has that many cells; otherwise nothing changes.
  void SubtractFromTotalUserCoin(MyCurrency::IdleCurrency coin);
  // True when the player can afford `coin`.
  bool IsLowerThenTotalCells(MyCurrency::IdleCurrency coin) const { return coin <= totalUserCells; }
  void SetCellPerSecond(MyCurrency::IdleCurrency value) { cellPerSecond = value; }
  void AddIntoEarnperSec(MyCurrency::IdleCurrency value) { cellPerSecond = cellPerSecond + value; }
  void SubtractIntoEarnperSec(MyCurrency::IdleCurrency value) { cellPerSecond = cellPerSecond - value; }
  // Σ over every element of every model of production per cell × active cells;
  // the game manager adds the base production to it.
  MyCurrency::IdleCurrency SumOfElementProduction() const;

  // [lookups]
  // std::out_of_range for a type the catalogue does not define.
  ModelInfo& GetModelInfo(ModelType type);
  // std::out_of_range "Key not found : MALE_HEART" for a type no model defines.
  BodyPart& GetBodyPart(ElementType type);
};
