/*
 * Checks how JSON model descriptions become a catalogue of shared definitions, and what a faulty
 * description reports. The tests of good data start from one fixture catalogue: they read its two
 * models and their records, then look at what a copy shares and how the balance table titles are
 * gathered. The parameterised suite hands model text straight to the reader and expects a
 * CatalogueError that names both the path and the fault. The last test goes through the folder
 * loader instead, with a folder that is absent.
 */
#include "core/data/model_catalogue_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/catalogue.h"

namespace {

TEST(ModelCatalogueLoaderTest, ReadsModelsInCatalogueOrderWithTheirRecords) {
  const CharacterViseModelData catalogue = testsupport::FixtureCatalogue();
  // ASSERT, because the next lines index into the list: a wrong size ends the test here instead of
  // reading past the end.
  ASSERT_EQ(catalogue.modelInfos.size(), 2U);
  const ModelDefinition& male = *catalogue.modelInfos[0];
  EXPECT_EQ(male.modelType, ModelType::Male);
  EXPECT_EQ(male.modelName, "Adam");
  EXPECT_EQ(male.balanceTable, "male");
  EXPECT_EQ(male.frontFaceImage, "art/models/male/face.png");
  ASSERT_EQ(male.validationsData.size(), 4U);

  const BaseValidation& lungs = *male.validationsData[1];
  EXPECT_EQ(lungs.KindName(), "MaleValidation");
  EXPECT_EQ(lungs.elementType, ElementType::MALE_LUNGS);
  EXPECT_EQ(lungs.elementnName(), "Lungs");
  EXPECT_EQ(lungs.sortingOrder, 1);
  EXPECT_EQ(lungs.cellMaxLimit(), 60);
  EXPECT_EQ(lungs.cost(), 100);
  // 2.5 has an exact float form, so plain equality needs no tolerance.
  EXPECT_EQ(lungs.baseCostMultiplier(), 2.5F);
  EXPECT_EQ(lungs.defaultCellsBoostPerUpgrade(), 20);
  ASSERT_EQ(lungs.GetRequiredElementsToUnlock().size(), 1U);
  EXPECT_EQ(lungs.GetRequiredElementsToUnlock()[0].elementType, ElementType::MALE_STOMACH);
  EXPECT_EQ(lungs.GetRequiredElementsToUnlock()[0].requiredValue, 10);
  // Having a requirement does not make an element dependent: the lungs list one and still answer
  // false, while the heart below depends on the lungs.
  EXPECT_FALSE(lungs.isDepandentElement());

  const BaseValidation& heart = *male.validationsData[2];
  EXPECT_EQ(heart.KindName(), "HeartValidation");
  EXPECT_TRUE(heart.isDepandentElement());
  EXPECT_EQ(heart.depandentOnThisElement(), ElementType::MALE_LUNGS);
  EXPECT_EQ(heart.depandentTextForValidation, "Fill the lungs first");
  EXPECT_EQ(heart.name, "male/MALE_HEART");

  // The model holds four records but this list names three, so a list that is given is kept as it
  // stands and not filled up from the records.
  EXPECT_EQ(male.elementsListForCompletedModel,
            (std::vector<ElementType>{ElementType::MALE_STOMACH, ElementType::MALE_LUNGS, ElementType::MALE_HEART}));
  // Without a list, every element completes the model.
  const ModelDefinition& female = *catalogue.modelInfos[1];
  EXPECT_EQ(female.elementsListForCompletedModel,
            (std::vector<ElementType>{ElementType::FEMALE_STOMACH, ElementType::FEMALE_HANDBAG}));
}

TEST(ModelCatalogueLoaderTest, CopiesShareTheRecordsButNotTheDefinitions) {
  const CharacterViseModelData catalogue = testsupport::FixtureCatalogue();
  const CharacterViseModelData copy = catalogue.Copy();
  ASSERT_EQ(copy.modelInfos.size(), catalogue.modelInfos.size());
  // Addresses are compared, not contents. The definition is a new object but its record is the
  // same one, so a balance written to that record through one catalogue shows in the other.
  EXPECT_NE(copy.modelInfos[0].get(), catalogue.modelInfos[0].get());
  EXPECT_EQ(copy.modelInfos[0]->validationsData[0].get(), catalogue.modelInfos[0]->validationsData[0].get());
}

TEST(ModelCatalogueLoaderTest, TheBalanceTablesAreTheModelsTitlesEachOnceInCatalogueOrder) {
  CharacterViseModelData catalogue = testsupport::FixtureCatalogue();
  EXPECT_EQ(catalogue.BalanceTableTitles(), (std::vector<std::string>{"male", "female"}));
  // A model sharing the male table, one with none, and one of another table first.
  catalogue.modelInfos.push_back(std::make_shared<ModelDefinition>(*catalogue.modelInfos[0]));
  catalogue.modelInfos.push_back(std::make_shared<ModelDefinition>());
  catalogue.modelInfos.insert(catalogue.modelInfos.begin(), std::make_shared<ModelDefinition>());
  catalogue.modelInfos.front()->balanceTable = "robot";
  // The models now run robot, male, female, male, untitled: five models give three titles, as the
  // repeated and the empty one add nothing.
  EXPECT_EQ(catalogue.BalanceTableTitles(), (std::vector<std::string>{"robot", "male", "female"}));
}

struct BadModel {
  const char* what;
  const char* text;
  const char* message;  // part of the error
  friend std::ostream& operator<<(std::ostream& os, const BadModel& c) { return os << c.what; }
};

class ModelFileErrorTest : public testing::TestWithParam<BadModel> {};

TEST_P(ModelFileErrorTest, NamesTheFileAndTheFault) {
  // Caught by hand because the text is checked too. FAIL covers a return without a throw.
  try {
    ReadModelDefinition(GetParam().text, "content/models/male.json");
    FAIL() << "accepted";
  } catch (const CatalogueError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("content/models/male.json"), std::string::npos) << message;
    // An empty message is found at position 0 of any text, so the "not json" case demands just a
    // CatalogueError that names the file.
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
}

// A misspelt member is refused rather than ignored, so a typo cannot quietly leave a default in
// place. Faults inside a list are expected to carry their position, such as elements[0] or
// requirements[0].elementType.
INSTANTIATE_TEST_SUITE_P(Faults, ModelFileErrorTest, testing::Values(
    BadModel{"not json", "{", ""},
    BadModel{"unknown model", R"({"modelType":"Elf"})", "unknown model type \"Elf\""},
    BadModel{"misspelt member", R"({"modelType":"Male","modelNmae":"x"})", "unknown member \"modelNmae\""},
    BadModel{"misspelt element member",
             R"({"modelType":"Male","elements":[{"kind":"MaleValidation","elementType":"MALE_LUNGS","cellMaxLimt":4}]})",
             "elements[0]: unknown member \"cellMaxLimt\""},
    BadModel{"unknown kind", R"({"modelType":"Male","elements":[{"kind":"LiverValidaton","elementType":"MALE_LIVER"}]})",
             "unknown kind \"LiverValidaton\""},
    BadModel{"unknown element",
             R"({"modelType":"Male","elements":[{"kind":"MaleValidation","elementType":"MALE_TAIL"}]})",
             "unknown element type \"MALE_TAIL\""},
    BadModel{"unknown requirement",
             R"({"modelType":"Male","elements":[{"kind":"MaleValidation","elementType":"MALE_LUNGS",)"
             R"("requirements":[{"elementType":"LUNGS","requiredValue":1}]}]})",
             "requirements[0].elementType"},
    BadModel{"wrong type", R"({"modelType":"Male","elements":[{"kind":"MaleValidation","cost":"cheap"}]})",
             "cost"}),
                         testsupport::CaseNames());

TEST(ModelCatalogueLoaderTest, AMissingModelFileIsNamed) {
  try {
    LoadModelCatalogue(testsupport::CatalogueFolder() / "absent");
    FAIL() << "accepted";
  } catch (const CatalogueError& error) {
    EXPECT_NE(std::string(error.what()).find("catalogue.json"), std::string::npos) << error.what();
  }
}

}  // namespace
