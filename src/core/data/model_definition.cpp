#include "core/data/model_definition.h"

CharacterViseModelData CharacterViseModelData::Copy() const {
  CharacterViseModelData copy;
  copy.modelInfos.reserve(modelInfos.size());
  for (const std::shared_ptr<ModelDefinition>& definition : modelInfos) {
    copy.modelInfos.push_back(std::make_shared<ModelDefinition>(*definition));
  }
  return copy;
}
