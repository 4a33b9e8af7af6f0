#pragma once
// One item of the model selection popup, built afresh each time it opens.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/game_data.h"
#include "core/data/model_definition.h"
#include "core/data/model_type.h"

struct CharacterSelectionData {
  std::string characterName;  // the definition's modelName
  float progress = 0.0F;      // completion fraction, 0 to 1
  ModelType modelType = ModelType::Male;
  GameData::ModelInfo* modelStatedata = nullptr;  // the model's status entry in the game data
  std::shared_ptr<ModelDefinition> modelInfo;
  std::int32_t sortingData = 0;  // the model's configured order; 0 when it has none
};
