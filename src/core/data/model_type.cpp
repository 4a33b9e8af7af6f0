/*
 * Translates model types to names and back by searching one table, so both directions agree as
 * long as types and names stay unique in it.
 */
#include "core/data/model_type.h"

namespace {

struct ModelName {
  ModelType type;
  std::string_view name;
};

constexpr ModelName kNames[] = {
    {ModelType::Male, "Male"},     {ModelType::Female, "Female"}, {ModelType::Alien, "Alien"},
    {ModelType::Cyborg, "Cyborg"}, {ModelType::Zombie, "Zombie"}, {ModelType::Yeti, "Yeti"},
    {ModelType::Mermaid, "Mermaid"}, {ModelType::Unknown, "Unknown"},
};

}  // namespace

std::string_view ToString(ModelType type) {
  for (const ModelName& entry : kNames) {
    if (entry.type == type) return entry.name;
  }
  return {};
}

// The match is exact, including case: "Male" is found, "male" gives nullopt.
std::optional<ModelType> ModelTypeFromName(std::string_view name) {
  for (const ModelName& entry : kNames) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}
