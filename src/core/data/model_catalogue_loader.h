#pragma once
// Reads the model catalogue from content, so designers change models and
// balance without touching code.
//
//   <folder>/catalogue.json   {"models": ["male", "female", ...]}  catalogue order
//   <folder>/<name>.json      one model: its fields and its "elements", each a
//                             rule record of a named kind ("MaleValidation")
//
// Enumerations are written by name ("Male", "MALE_HEART"). A member the
// format does not know is an error, so a misspelt field never silently keeps
// its default. See docs/architecture.md, "Game data", for every member.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/data/model_definition.h"

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// CatalogueError naming the file and the member at fault.
CharacterViseModelData LoadModelCatalogue(const std::filesystem::path& folder);

// One model file's text; `fileName` only names it in messages.
std::shared_ptr<ModelDefinition> ReadModelDefinition(std::string_view text, std::string_view fileName);
