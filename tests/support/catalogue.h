#pragma once
// The small model catalogue of the tests (tests/support/catalogue/): a male
// model of four elements (two per-element kinds, one organ-named kind, one
// garment) and a female model of two. And the shipped one, for tests of the
// content and of what deployed configurations rely on.

#include <filesystem>

#include "core/data/model_definition.h"

namespace testsupport {

std::filesystem::path CatalogueFolder();
CharacterViseModelData FixtureCatalogue();
CharacterViseModelData ContentCatalogue();

}  // namespace testsupport
