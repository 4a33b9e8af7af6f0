/*
 * Checks that the static lookups answer from the database bound to them, comparing addresses
 * rather than values.
 */
#include "core/data/model_type_extension.h"

#include <gtest/gtest.h>

#include "core/data/dna_database.h"
#include "support/catalogue.h"
#include "support/data_store.h"

namespace {

TEST(ModelTypeExtensionTest, LooksUpThroughTheBoundDatabase) {
  testsupport::DataStore store;
  GameDatabase database(testsupport::FixtureCatalogue());
  database.Init();
  database.LoadGameData();
  ModelTypeExtension::Bind(&database);
  EXPECT_EQ(&ModelTypeExtension::GetModelInfoForData(ModelType::Female), &database.GetModelInfo(ModelType::Female));
  EXPECT_EQ(&ModelTypeExtension::GetModelInfoState(ModelType::Yeti),
            &database.gameData.getStatusForModel(ModelType::Yeti));
  // The database is local to this test, so a binding left in place would dangle afterwards.
  // Unbound lookups must throw.
  ModelTypeExtension::Bind(nullptr);
  EXPECT_THROW(ModelTypeExtension::GetModelInfoForData(ModelType::Male), std::logic_error);
}

}  // namespace
