/*
 * Both catalogues go through the same LoadModelCatalogue, read anew at each call from folders that
 * macros fix when the tests are built.
 */
#include "support/catalogue.h"

#include "core/data/model_catalogue_loader.h"

namespace testsupport {

std::filesystem::path CatalogueFolder() { return std::filesystem::path(QUILLORY_SOURCE_DIR) / "tests/support/catalogue"; }

CharacterViseModelData FixtureCatalogue() { return LoadModelCatalogue(CatalogueFolder()); }

CharacterViseModelData ContentCatalogue() {
  return LoadModelCatalogue(std::filesystem::path(QUILLORY_CONTENT_DIR) / "models");
}

}  // namespace testsupport
