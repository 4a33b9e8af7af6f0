#pragma once
// The small model catalogue of the tests (tests/support/catalogue/): a male
// model of four elements (two per-element kinds, one organ-named kind, one
// garment) and a female model of two.

#include <filesystem>

#include "core/data/model_definition.h"

namespace testsupport {

std::filesystem::path CatalogueFolder();
CharacterViseModelData FixtureCatalogue();

}  // namespace testsupport
