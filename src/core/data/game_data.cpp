#include "core/data/game_data.h"

#include <algorithm>

namespace {

bool HasEntry(const std::deque<GameData::ModelInfo>& list, ModelType type) {
  return std::any_of(list.begin(), list.end(), [type](const GameData::ModelInfo& e) { return e.modelType == type; });
}

}  // namespace

void GameData::GenerateDefaultData() {
  for (ModelType type : kModelTypes) {
    if (HasEntry(modelStatusList, type)) continue;
    ModelInfo entry = GetDefaultModel(type);
    if (type == ModelType::Male) entry.modelUnlockStatus = LockStatus::Unlocked;
    modelStatusList.push_back(entry);
  }
}

GameData::ModelInfo GameData::GetDefaultModel(ModelType type) {
  return {.modelType = type, .modelUnlockStatus = LockStatus::Locked,
          .modelBodyCompletedStatus = CompletedStatus::Incomplete};
}

GameData::ModelInfo& GameData::getStatusForModel(ModelType type) {
  for (ModelInfo& entry : modelStatusList) {
    if (entry.modelType == type) return entry;
  }
  return modelStatusList.emplace_back(GetDefaultModel(type));
}
