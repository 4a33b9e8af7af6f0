// The authored model catalogue in content/models must load and keep the
// rules the game relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/data/model_catalogue_loader.h"

namespace {

class ContentModelsTest : public testing::Test {
 protected:
  static const CharacterViseModelData& Catalogue() {
    static const CharacterViseModelData catalogue = LoadModelCatalogue(std::filesystem::path(QUILLORY_CONTENT_DIR) / "models");
    return catalogue;
  }
};

TEST_F(ContentModelsTest, OneDefinitionPerPlayableModel) {
  std::set<ModelType> seen;
  for (const auto& definition : Catalogue().modelInfos) {
    EXPECT_NE(definition->modelType, ModelType::Unknown);
    EXPECT_TRUE(seen.insert(definition->modelType).second) << ToString(definition->modelType);
    EXPECT_FALSE(definition->validationsData.empty()) << ToString(definition->modelType);
  }
  EXPECT_EQ(seen.size(), kModelTypes.size() - 1);
}

TEST_F(ContentModelsTest, ElementsRequirementsAndDependenciesStayWithinTheirModel) {
  for (const auto& definition : Catalogue().modelInfos) {
    std::map<ElementType, const BaseValidation*> own;
    for (const auto& record : definition->validationsData) own[record->elementType] = record.get();
    for (const auto& record : definition->validationsData) {
      const std::string name = ToString(record->elementType);
      EXPECT_EQ(ModelOfElement(record->elementType), definition->modelType) << name;
      EXPECT_GT(record->cellMaxLimit(), 0) << name;
      for (const BaseValidation::RequiredElements& required : record->GetRequiredElementsToUnlock()) {
        const auto base = own.find(required.elementType);
        ASSERT_NE(base, own.end()) << name << " requires " << ToString(required.elementType);
        EXPECT_GT(required.requiredValue, 0) << name;
        EXPECT_LE(required.requiredValue, base->second->cellMaxLimit()) << name;
      }
      if (record->isDepandentElement()) {
        const auto base = own.find(record->depandentOnThisElement());
        ASSERT_NE(base, own.end()) << name << " depends on " << ToString(record->depandentOnThisElement());
        EXPECT_EQ(record->cellMaxLimit(), base->second->cellMaxLimit()) << name;
      }
    }
    for (ElementType completing : definition->elementsListForCompletedModel) {
      EXPECT_TRUE(own.contains(completing)) << ToString(completing);
    }
  }
}

TEST_F(ContentModelsTest, NoTwoRecordsShareSavedKeysOrElements) {
  std::set<std::string> keyIds;
  std::set<ElementType> elements;
  std::set<std::string> tables;
  for (const auto& definition : Catalogue().modelInfos) {
    EXPECT_FALSE(definition->balanceTable.empty()) << ToString(definition->modelType);
    EXPECT_TRUE(tables.insert(definition->balanceTable).second) << definition->balanceTable;
    for (const auto& record : definition->validationsData) {
      EXPECT_TRUE(keyIds.insert(record->GetKeyIdForData()).second) << record->name;
      EXPECT_TRUE(elements.insert(record->elementType).second) << record->name;
    }
  }
}

}  // namespace
