#pragma once
// Lookups by model type through the running game's database. The game
// manager binds its database at start-up (and unbinds it when it goes); the
// presentation lookup joins when the model presentation exists.

#include "core/data/game_data.h"
#include "core/data/game_database.h"
#include "core/data/model_type.h"

class ModelTypeExtension {
 public:
  static void Bind(GameDatabase* database);

  // std::logic_error when no database is bound.
  static GameDatabase::ModelInfo& GetModelInfoForData(ModelType type);
  static GameData::ModelInfo& GetModelInfoState(ModelType type);
};
