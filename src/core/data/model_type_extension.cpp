/*
 * Forwards lookups by model type to a database whose pointer is kept in the run context; Bind must
 * come before any lookup.
 */
#include "core/data/model_type_extension.h"

#include <stdexcept>

#include "platform/engine/run_context.h"

namespace {

struct BoundDatabase {
  GameDatabase* database = nullptr;
};

GameDatabase& Database() {
  GameDatabase* database = platform::RunContext::Get<BoundDatabase>().database;
  if (database == nullptr) throw std::logic_error("ModelTypeExtension: no game database bound");
  return *database;
}

}  // namespace

// The pointer is only borrowed. Binding nullptr unbinds, after which lookups throw until the next
// Bind.
void ModelTypeExtension::Bind(GameDatabase* database) {
  platform::RunContext::Get<BoundDatabase>().database = database;
}

GameDatabase::ModelInfo& ModelTypeExtension::GetModelInfoForData(ModelType type) {
  return Database().GetModelInfo(type);
}

GameData::ModelInfo& ModelTypeExtension::GetModelInfoState(ModelType type) {
  return Database().gameData.getStatusForModel(type);
}
