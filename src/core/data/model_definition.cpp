/*
 * Copies a catalogue definition by definition and collects the distinct balance-table titles its
 * models name.
 */
#include "core/data/model_definition.h"

#include <algorithm>

CharacterViseModelData CharacterViseModelData::Copy() const {
  CharacterViseModelData copy;
  copy.modelInfos.reserve(modelInfos.size());
  for (const std::shared_ptr<ModelDefinition>& definition : modelInfos) {
    // The copied definition gets its own lists, but their shared pointers still lead to the same
    // objects.
    copy.modelInfos.push_back(std::make_shared<ModelDefinition>(*definition));
  }
  return copy;
}

std::vector<std::string> CharacterViseModelData::BalanceTableTitles() const {
  std::vector<std::string> titles;
  for (const std::shared_ptr<ModelDefinition>& definition : modelInfos) {
    const std::string& title = definition->balanceTable;
    // Searching the result keeps first-appearance order: A, B, A gives A, B.
    if (!title.empty() && std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
  }
  return titles;
}
