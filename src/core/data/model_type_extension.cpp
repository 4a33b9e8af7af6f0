#include "core/data/model_type_extension.h"

#include <stdexcept>

namespace {

GameDatabase* g_database = nullptr;

GameDatabase& Database() {
  if (g_database == nullptr) throw std::logic_error("ModelTypeExtension: no game database bound");
  return *g_database;
}

}  // namespace

void ModelTypeExtension::Bind(GameDatabase* database) { g_database = database; }

GameDatabase::ModelInfo& ModelTypeExtension::GetModelInfoForData(ModelType type) {
  return Database().GetModelInfo(type);
}

GameData::ModelInfo& ModelTypeExtension::GetModelInfoState(ModelType type) {
  return Database().gameData.getStatusForModel(type);
}
