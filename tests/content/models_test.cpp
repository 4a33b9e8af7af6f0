// The authored model catalogue in content/models must load and keep the
// rules the game relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/model_catalogue_loader.h"
#include "core/game/player_moves.h"
#include "headless/headless_game.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kContent = QUILLORY_CONTENT_DIR;

class ContentModelsTest : public testing::Test {
 protected:
  // The function-local static is loaded on the first call and then shared by the tests that run in
  // the same process. Tests therefore only read it, and one that needs to change cells or states
  // starts a HeadlessGame and works on that game's own database.
  static const CharacterViseModelData& Catalogue() {
    static const CharacterViseModelData catalogue = LoadModelCatalogue(kContent / "models");
    return catalogue;
  }
  // A new player's game on the shipped content, saved in `folder`.
  static HeadlessOptions NewPlayer(const testsupport::TempDir& folder) {
    // The options carry only the path of the folder, not its ownership. Each caller declares its
    // TempDir before the game, so that the game, destroyed first, is gone before the folder object
    // is.
    HeadlessOptions options;
    options.contentDir = kContent;
    options.dataDir = folder.path();
    return options;
  }
};

TEST_F(ContentModelsTest, OneDefinitionPerPlayableModelHoldingItsWholeBlockOfElements) {
  // Both sets live outside the loop, so a repeat is caught across models as well as within one.
  // insert() returns false in `second` when the value was already there.
  std::set<ModelType> seen;
  std::set<ElementType> elements;
  for (const auto& definition : Catalogue().modelInfos) {
    EXPECT_NE(definition->modelType, ModelType::Unknown);
    EXPECT_TRUE(seen.insert(definition->modelType).second) << ToString(definition->modelType);
    for (const auto& record : definition->validationsData) {
      EXPECT_EQ(ModelOfElement(record->elementType), definition->modelType) << record->name;
      EXPECT_TRUE(elements.insert(record->elementType).second) << record->name;
    }
  }
  // The one taken off is Unknown, which the loop refuses. Since repeats are refused too, equal
  // counts mean that no playable model is missing.
  EXPECT_EQ(seen.size(), kModelTypes.size() - 1);
  EXPECT_EQ(elements.size(), static_cast<std::size_t>(kElementTypeCount));
}

TEST_F(ContentModelsTest, TheFirstModelOpensWithItsLegBonesAndEveryModelWithOneElement) {
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(Catalogue().modelInfos.empty());
  EXPECT_EQ(Catalogue().modelInfos.front()->modelType, ModelType::Male);
  for (const auto& definition : Catalogue().modelInfos) {
    const auto& records = definition->validationsData;
    // Positions should run from 0 without gaps. A set drops repeats, so equal sizes mean distinct
    // positions, and the highest must then be the count less one: records at 0, 1 and 3 are
    // distinct, but end at 3 where 2 is expected.
    std::set<std::int32_t> positions;
    for (const auto& record : records) positions.insert(record->sortingOrder);
    EXPECT_EQ(positions.size(), records.size()) << "list positions repeat in " << ToString(definition->modelType);
    EXPECT_EQ(*positions.rbegin(), static_cast<std::int32_t>(records.size()) - 1);
    const auto first = std::min_element(records.begin(), records.end(),
                                        [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
    // The two checks after this work together. Exactly one record has no requirements, and the
    // record with the lowest position has none, so the open element is the first in the list.
    const auto open = std::count_if(records.begin(), records.end(),
                                    [](const auto& r) { return r->GetRequiredElementsToUnlock().empty(); });
    EXPECT_EQ(open, 1) << ToString(definition->modelType) << ": one element open at the start";
    EXPECT_TRUE((*first)->GetRequiredElementsToUnlock().empty()) << (*first)->name;
    if (definition->modelType == ModelType::Male) {
      EXPECT_EQ((*first)->elementType, ElementType::MALE_LEG_BONES);
    }
  }
}

// The checks the game's own data diagnosis makes, plus positive balance.
TEST_F(ContentModelsTest, RequirementsAndDependenciesKeepTheElementDataRules) {
  for (const auto& definition : Catalogue().modelInfos) {
    // The map covers one model at a time, so a requirement or dependency that points into another
    // model is not found and fails. It holds plain pointers into the shared catalogue, which
    // outlives the test.
    std::map<ElementType, const BaseValidation*> own;
    for (const auto& record : definition->validationsData) own[record->elementType] = record.get();
    // Turning the list into a set removes repeats, so the size comparison that follows fails when
    // the list names an element twice.
    const std::set<ElementType> completing(definition->elementsListForCompletedModel.begin(),
                                           definition->elementsListForCompletedModel.end());
    EXPECT_EQ(completing.size(), definition->elementsListForCompletedModel.size()) << ToString(definition->modelType);
    for (ElementType element : completing) EXPECT_TRUE(own.contains(element)) << ToString(element);
    for (const auto& record : definition->validationsData) {
      const std::string& name = record->name;
      EXPECT_GT(record->cellMaxLimit(), 0) << name;
      EXPECT_GT(record->cost(), 0) << name;
      EXPECT_GT(record->defaultCellsBoostPerUpgrade(), 0) << name;
      EXPECT_GE(record->baseCostMultiplier(), 0.0F) << name;
      for (const BaseValidation::RequiredElements& required : record->GetRequiredElementsToUnlock()) {
        // ASSERT leaves the test here because own.at() below throws for an element without a
        // record. The loop above has compared the completion elements with the model's records.
        ASSERT_TRUE(completing.contains(required.elementType))
            << name << " requires " << ToString(required.elementType);
        EXPECT_GT(required.requiredValue, 0) << name;
        // A requirement beyond the other element's limit could not be met: 60 cells asked of an
        // element that stops at 50 would keep this one locked. Lowering a limit in the data
        // therefore means checking the records that require that element.
        EXPECT_LE(required.requiredValue, own.at(required.elementType)->cellMaxLimit()) << name;
      }
      // A dependent element must share its base's cell limit and carry a text to show. The base is
      // looked up in the same model, and the ASSERT keeps the end iterator from being
      // dereferenced.
      if (record->isDepandentElement()) {
        const auto base = own.find(record->depandentOnThisElement());
        ASSERT_NE(base, own.end()) << name << " depends on " << ToString(record->depandentOnThisElement());
        EXPECT_EQ(record->cellMaxLimit(), base->second->cellMaxLimit()) << name;
        EXPECT_FALSE(record->depandentTextForValidation.empty()) << name;
      }
    }
  }
}

// A player reads the prices along the whole game: each element's first cell
// costs at least the one before's (across models too) and not much more.
TEST_F(ContentModelsTest, FirstCellPricesRiseSmoothlyAlongThePlayOrder) {
  // Kept outside the model loop, so the first element of a model is compared with the last one of
  // the model before it. It is null only for the very first record, which has nothing to be
  // compared with. The order of the models in the catalogue thus matters to this test.
  const BaseValidation* before = nullptr;
  for (const auto& definition : Catalogue().modelInfos) {
    std::vector<const BaseValidation*> order;
    for (const auto& record : definition->validationsData) order.push_back(record.get());
    // The stored order of the records need not be the play order, and the catalogue is const, so a
    // list of pointers is sorted instead.
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (const BaseValidation* record : order) {
      if (before != nullptr) {
        EXPECT_GE(record->cost(), before->cost()) << record->name << " after " << before->name;
        // After a first cell at 100, the next element may ask from 100 up to 150. Equal prices
        // pass.
        EXPECT_LE(static_cast<double>(record->cost()), 1.5 * static_cast<double>(before->cost()))
            << record->name << " after " << before->name;
      }
      before = record;
    }
  }
}

// The first steps a new player is shown: two cells of the leg bones at once,
// one press of the free-cell button, then a regeneration level bought with
// the cells held and at most a minute of production.
TEST_F(ContentModelsTest, ANewPlayerBuildsTheLegBonesAtOnceAndSoonBuysRegeneration) {
  const testsupport::TempDir folder;
  HeadlessGame run(NewPlayer(folder));
  GameManager& game = run.game();
  // Points into the game's database, so it is valid only while `run` lives. It stays null if the
  // element is not found, which the ASSERT below catches before the pointer is used.
  BodyPart* legBones = nullptr;
  for (const auto& element : run.database().GetModelInfo(ModelType::Male).bodyPartsData) {
    if (element->elementType == ElementType::MALE_LEG_BONES) legBones = element.get();
  }
  ASSERT_NE(legBones, nullptr);
  for (int tap = 0; tap < 2; ++tap) {
    // The refusal is asked for before each tap, so a failure tells why the cell could not be
    // bought. No time is advanced between the two taps: the starting cells have to pay for both.
    ASSERT_EQ(game.CheckFill(*legBones), GameManager::FillRefusal::None) << "tap " << tap + 1;
    EXPECT_GT(TapElement(game, *legBones).cells, 0);
  }
  EXPECT_GT(TakeFreeCells(game), MyCurrency::IdleCurrency::Zero);
  constexpr std::size_t kRegeneration = 1;
  // The first try comes before any second has passed, since the cells held may already be enough.
  // After that each round advances one second and tries again, stopping at the first purchase or
  // after 60 seconds. A result still 0 at the end means that regeneration was too dear.
  int bought = BuyDnaLevel(game, kRegeneration);
  for (int second = 0; second < 60 && bought == 0; ++second) {
    run.AdvanceSecond();
    bought = BuyDnaLevel(game, kRegeneration);
  }
  EXPECT_EQ(bought, 1);
}

// Records of an organ kind such as HeartValidation use the kind's name alone as their key id, so
// two of them in the catalogue would read and overwrite the same saved progress. The sets span all
// models to catch this, and also two models that name the same balance table.
TEST_F(ContentModelsTest, NoTwoRecordsShareSavedKeysOrTables) {
  std::set<std::string> keyIds;
  std::set<std::string> tables;
  for (const auto& definition : Catalogue().modelInfos) {
    EXPECT_FALSE(definition->balanceTable.empty()) << ToString(definition->modelType);
    EXPECT_TRUE(tables.insert(definition->balanceTable).second) << definition->balanceTable;
    for (const auto& record : definition->validationsData) {
      EXPECT_TRUE(keyIds.insert(record->GetKeyIdForData()).second) << record->name;
    }
  }
}

// Vectors are compared, so the order of the titles counts as well as their spelling.
TEST_F(ContentModelsTest, TheBalanceTablesKeepTheNamesDeployedConfigurationsUse) {
  // The members of "MODEL_CSV_VALUES" and the data files' titles and saved
  // addresses are these titles: renaming one silently drops its address.
  EXPECT_EQ(Catalogue().BalanceTableTitles(),
            (std::vector<std::string>{"male", "female", "alien", "cyborg", "zombie", "yeti", "mermaid"}));
}

// Garments count too: a model completes with its last element, when its
// share built reaches 100 % and not before.
TEST_F(ContentModelsTest, AModelCompletesWhenEveryOneOfItsElementsDoes) {
  for (const auto& definition : Catalogue().modelInfos) {
    // Sets are compared, so the order of the completion list is free. Repeats in it would go
    // unnoticed here and are caught by the rules test above.
    std::set<ElementType> elements;
    for (const auto& record : definition->validationsData) elements.insert(record->elementType);
    EXPECT_EQ(std::set<ElementType>(definition->elementsListForCompletedModel.begin(),
                                    definition->elementsListForCompletedModel.end()),
              elements)
        << ToString(definition->modelType);
  }

  const testsupport::TempDir folder;
  HeadlessGame run(NewPlayer(folder));
  GameManager& game = run.game();
  const auto& male = run.database().GetModelInfo(ModelType::Male).bodyPartsData;
  const auto last = std::max_element(male.begin(), male.end(), [](const auto& a, const auto& b) {
    return a->data->sortingOrder < b->data->sortingOrder;
  });
  ASSERT_EQ((*last)->elementType, ElementType::MALE_SUNGLASSES) << "the list ends with a garment";
  // Writes the cells and the status straight into the record, without paying or checking
  // requirements. Both are set together so that they agree: Completed exactly at the limit,
  // Unlocked below it.
  const auto fill = [](BodyPart& element, std::int64_t cells) {
    element.data->currentTotalActiveCells = static_cast<std::int32_t>(cells);
    element.data->elementStatus(cells == element.data->cellMaxLimit() ? ElementStatus::Completed
                                                                       : ElementStatus::Unlocked);
  };
  // Fills the whole model and then takes one cell back from the last element. With a limit of 50
  // that element would hold 49 cells and be Unlocked again, while the others stay Completed.
  for (const auto& element : male) fill(*element, element->data->cellMaxLimit());
  fill(**last, (*last)->data->cellMaxLimit() - 1);
  EXPECT_TRUE(game.MarkCompletedModels().empty()) << "one cell of the sunglasses is missing";
  EXPECT_LT(game.TotalModelProgress(ModelType::Male), 1.0F);

  fill(**last, (*last)->data->cellMaxLimit());
  // The same call that returned an empty list a moment ago now names the model, so the last cell
  // alone made the difference.
  EXPECT_EQ(game.MarkCompletedModels(), std::vector<ModelType>{ModelType::Male});
  EXPECT_EQ(game.TotalModelProgress(ModelType::Male), 1.0F);
}

TEST_F(ContentModelsTest, TheGamesOwnDiagnosisFindsNoFaultInTheShippedData) {
  const testsupport::TempDir folder;
  HeadlessGame game(NewPlayer(folder));
  // Created after the game has started, so that only what the diagnosis logs is captured, not
  // lines from the start-up.
  const testsupport::LogCapture log;
  game.game().ValidateDataForGame();
  // gtest evaluates the streamed message only when the check fails, so front() is reached only
  // when there is a line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
}

TEST_F(ContentModelsTest, EveryPictureTheCatalogueNamesIsShipped) {
  for (const auto& definition : Catalogue().modelInfos) {
    // Pointers to the four members let one loop check them without copying the strings. The names
    // are relative to the content folder.
    for (const std::string* art : {&definition->frontFaceImage, &definition->coloredSprite, &definition->blueSprite,
                                    &definition->brownSprite}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kContent / *art)) << *art;
    }
    for (const auto& record : definition->validationsData) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kContent / record->largeIconSprite)) << record->largeIconSprite;
    }
  }
}

}  // namespace
