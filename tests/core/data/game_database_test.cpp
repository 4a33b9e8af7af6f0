/*
 * Runs GameDatabase through whole launches against a test store. A launch builds the elements from
 * the authored catalogue, loads or creates the game record, then loads the wallet; progress is
 * saved through the record, the body parts and OnDestroy. The tests cover first start, restart,
 * damaged saves, duplicate elements, lookups and the arithmetic on cells. Across them, saved text
 * that cannot be read is copied to a key ending in _unreadable before defaults take its place, and
 * a record that loads normally is not written again.
 */
#include "core/data/game_database.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "core/data/dna_database.h"
#include "core/data/model_catalogue_loader.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "support/amount_near.h"
#include "support/catalogue.h"
#include "support/data_store.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::Decimal;
using MyCurrency::IdleCurrency;

// Two different amounts, so swapping cells and diamonds would fail the first-launch test.
constexpr GameDatabase::NewPlayerDefaults kNewPlayer{.default_cell_in_game_starting = 250,
                                                     .default_free_user_diamonds_count = 25};

class GameDatabaseTest : public testing::Test {
 protected:
  // One launch: the start-up order of the game.
  std::unique_ptr<GameDatabase> Launch(CharacterViseModelData catalogue = testsupport::FixtureCatalogue()) {
    // The default argument is evaluated on each call, so a relaunch starts from a new fixture
    // catalogue and what it restores must come from the store.
    auto database = std::make_unique<GameDatabase>(std::move(catalogue), kNewPlayer);
    database->Init();
    database->LoadGameData();
    database->LoadUserTotalCells();
    return database;
  }

  // Built before each test body, which lets a test plant saved values before it calls Launch.
  testsupport::DataStore store;
};

TEST_F(GameDatabaseTest, FirstLaunchStartsANewPlayerAndSavesTheRecordAtOnce) {
  testsupport::LogCapture log;
  const std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_EQ(database->gameData.userDiamonds(), 25);
  ASSERT_EQ(database->gameData.modelStatusList.size(), 8U);
  EXPECT_EQ(database->gameData.getStatusForModel(ModelType::Male).modelUnlockStatus, LockStatus::Unlocked);
  EXPECT_EQ(database->totalUserCells, IdleCurrency(250));
  // With no saved amount the current DNA starts full, at the cap.
  EXPECT_EQ(database->dnaConfigData->GetCurrentDNA(), database->dnaConfigData->maxAmount.maxValue);
  EXPECT_TRUE(testsupport::AmountNear(database->dnaConfigData->maxAmount.maxValue, 100))
      << "the authored cap at level 0";
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

  // Read back from the store although the test has called no save method: Launch alone must have
  // written it.
  const std::optional<GameData> saved = DataManager::GetObject<GameData>("gameData");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->userDiamonds(), 25);
  EXPECT_FALSE(DataManager::HasKey("gameData_unreadable")) << "an absent record is not a damaged one";
}

TEST_F(GameDatabaseTest, ARestartRestoresSavedProgressWithoutWritingAnything) {
  {
    // The first database lives in its own scope, so it is gone before the restart and cannot lend
    // its state to the second one.
    const std::unique_ptr<GameDatabase> database = Launch();
    database->gameData.userDiamonds(3);
    database->gameData.getStatusForModel(ModelType::Female).modelUnlockStatus = LockStatus::Unlocked;
    database->SaveGameData();
    BodyPart& lungs = database->GetBodyPart(ElementType::MALE_LUNGS);
    lungs.data->currentTotalActiveCells = 17;
    lungs.data->elementStatus(ElementStatus::Unlocked);
    lungs.data->SaveData();
    database->SetTotalUserCells(IdleCurrency(123456789));
    database->dnaConfigData->maxAmount.currentUpgradeValue = 4;
    database->dnaConfigData->dnaCurrentValue = IdleCurrency(42);
    // The wallet and the DNA progress were changed without a save call of their own, so they must
    // be in the store once OnDestroy has run.
    database->OnDestroy();
  }
  store.Restart();
  // Starting from a store without pending changes means that what shows up after Launch was
  // written by Launch.
  ASSERT_FALSE(store.prefs().HasUnsavedChanges());

  const std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_FALSE(store.prefs().HasUnsavedChanges()) << "a record that loaded normally is not saved again";
  EXPECT_EQ(database->gameData.userDiamonds(), 3);
  EXPECT_EQ(database->gameData.getStatusForModel(ModelType::Female).modelUnlockStatus, LockStatus::Unlocked);
  const BodyPart& lungs = database->GetBodyPart(ElementType::MALE_LUNGS);
  EXPECT_EQ(lungs.data->currentTotalActiveCells, 17);
  EXPECT_EQ(lungs.data->elementStatus(), ElementStatus::Unlocked);
  // The boost per upgrade is the authored 20, as before the restart.
  EXPECT_EQ(lungs.data->cellsBoostPerUpgrade, Decimal(20));
  EXPECT_TRUE(database->totalUserCells.Equals(IdleCurrency(123456789)));
  EXPECT_EQ(database->dnaConfigData->maxAmount.currentUpgradeValue, 4);
  // The cap is worked out from the restored level: 100 + 4 × 20 = 180.
  EXPECT_TRUE(testsupport::AmountNear(database->dnaConfigData->maxAmount.maxValue, 180)) << "100 + 20 per level";
  // The saved 42 lies below the cap and is kept; filling up to the cap is for a missing or
  // unreadable amount.
  EXPECT_TRUE(database->dnaConfigData->GetCurrentDNA().Equals(IdleCurrency(42)));
}

TEST_F(GameDatabaseTest, AnUnreadableRecordIsKeptAsideBeforeAFreshOneReplacesIt) {
  // JSON cut off in the middle. Nothing is salvaged from it: diamonds start at 25, not at 500, and
  // the kept copy is the exact original text.
  DataManager::SetString("gameData", R"({"m_userDiamonds":500,"modelStatusList":[{"modelType":)");
  testsupport::LogCapture log;
  const std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_EQ(database->gameData.userDiamonds(), 25);
  EXPECT_EQ(database->gameData.modelStatusList.size(), 8U);
  EXPECT_EQ(DataManager::GetString("gameData_unreadable"), R"({"m_userDiamonds":500,"modelStatusList":[{"modelType":)");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "gameData_unreadable"));
  ASSERT_TRUE(DataManager::GetObject<GameData>("gameData").has_value());
}

TEST_F(GameDatabaseTest, UnreadableSavedAmountsAreKeptAsideAndLoggedOnceBeforeTheDefaultsReplaceThem) {
  DataManager::SetString("user_total_cell", "9,99e-x");
  DataManager::SetString("dnaCurrentValue", "lots");
  testsupport::LogCapture log;
  std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_EQ(database->totalUserCells, IdleCurrency(250));
  EXPECT_EQ(database->dnaConfigData->GetCurrentDNA(), database->dnaConfigData->maxAmount.maxValue);
  EXPECT_EQ(DataManager::GetString("user_total_cell_unreadable"), "9,99e-x");
  EXPECT_EQ(DataManager::GetString("dnaCurrentValue_unreadable"), "lots");
  // One error for each of the two damaged amounts.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "'user_total_cell_unreadable'"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "'dnaCurrentValue_unreadable'"));

  // Read again in the same run: already kept, not reported twice.
  database->LoadUserTotalCells();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);

  // The next save writes the defaults; the damaged texts stay where they were kept.
  database->OnDestroy();
  store.Restart();
  // Launch finishes before the assignment releases the old database, so the defaults had to be
  // saved by the OnDestroy call above.
  database = Launch();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  // The hyphen separates mantissa and exponent and is no minus sign: 0.25 × 10^3 is the 250 cells
  // of a new player.
  EXPECT_EQ(DataManager::GetString("user_total_cell"), "0.25-3");
  EXPECT_EQ(DataManager::GetString("user_total_cell_unreadable"), "9,99e-x");
  EXPECT_EQ(DataManager::GetString("dnaCurrentValue_unreadable"), "lots");
}

TEST_F(GameDatabaseTest, AStoredRecordMissingAModelGainsItAndKeepsTheRest) {
  // Complete JSON with a short list and negative diamonds. It counts as readable, so the one
  // stored entry is kept, seven are added and no copy is set aside.
  DataManager::SetString("gameData", R"({"m_userDiamonds":-3,"elementUnlockCount":4,"modelStatusList":)"
                                     R"([{"modelType":0,"modelUnlockStatus":1,"modelBodyCompletedStatus":1}]})");
  const std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_EQ(database->gameData.userDiamonds(), 0);
  EXPECT_EQ(database->gameData.elementUnlockCount, 4);
  ASSERT_EQ(database->gameData.modelStatusList.size(), 8U);
  EXPECT_EQ(database->gameData.modelStatusList[0].modelBodyCompletedStatus, CompletedStatus::Completed);
  EXPECT_FALSE(DataManager::HasKey("gameData_unreadable"));
}

// A female file that also lists MALE_HEART, and lists FEMALE_STOMACH twice.
constexpr const char* kDuplicates = R"({
  "modelType": "Female",
  "elements": [
    {"kind": "MaleValidation", "elementType": "MALE_HEART", "cellMaxLimit": 7},
    {"kind": "FamaleValidation", "elementType": "FEMALE_STOMACH", "cellMaxLimit": 8},
    {"kind": "FemaleClothValidation", "elementType": "FEMALE_STOMACH", "cellMaxLimit": 9}
  ]})";

TEST_F(GameDatabaseTest, DuplicateElementTypesAreLoggedAndTheFirstWins) {
  CharacterViseModelData catalogue = testsupport::FixtureCatalogue();
  // Takes the place of the fixture's female model. The file name without its extension becomes the
  // prefix in the logged keys.
  catalogue.modelInfos[1] = ReadModelDefinition(kDuplicates, "dupes.json");
  // The key joins the element's kind with its number: FEMALE_STOMACH is 37. The validation record
  // of the same type is of another kind, so this count belongs to the cloth entry alone.
  DataManager::SetInt("female_cloth_37-currentTotalActiveCells", 6);
  testsupport::LogCapture log;
  const std::unique_ptr<GameDatabase> database = Launch(std::move(catalogue));

  // The male model comes first in the catalogue, so its heart, a HeartValidation, holds the index
  // entry and the MaleValidation from the female file is left out.
  EXPECT_EQ(database->GetBodyPart(ElementType::MALE_HEART).data->KindName(), "HeartValidation");
  // Within one model the earlier element wins, limit 8 over limit 9.
  EXPECT_EQ(database->GetBodyPart(ElementType::FEMALE_STOMACH).data->cellMaxLimit(), 8);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Dupplicate key : dupes/MALE_HEART"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Dupplicate key : dupes/FEMALE_STOMACH"));
  // Left out of the index, but still initialised and loaded.
  const BodyPart& left = *database->modelsDataArray[1]->bodyPartsData[2];
  EXPECT_EQ(left.data->currentTotalActiveCells, 6) << "loaded from its own key, female_cloth_37";
  EXPECT_NE(left.data->incrementalCostCalculationSystem, nullptr);
  // Four male and three female elements. This list keeps the duplicates that the index leaves out.
  EXPECT_EQ(database->allModelsBodyPartData.size(), 7U);
  // The owning model overwrites the record's model type.
  EXPECT_EQ(database->modelsDataArray[1]->validationsData[0]->modelType, ModelType::Female);
}

TEST_F(GameDatabaseTest, ElementsAreBuiltPerModelInOrder) {
  const std::unique_ptr<GameDatabase> database = Launch();
  EXPECT_EQ(database->modelTypes, (std::vector<ModelType>{ModelType::Male, ModelType::Female}));
  ASSERT_EQ(database->allModelsBodyPartData.size(), 6U);
  // Four male elements fill positions 0 to 3, so the first female one is at 4.
  EXPECT_EQ(database->allModelsBodyPartData[4]->elementType, ElementType::FEMALE_STOMACH);
  const GameDatabase::ModelInfo& male = database->GetModelInfo(ModelType::Male);
  ASSERT_EQ(male.bodyPartsData.size(), 4U);
  // The flat list, the model and the lookup by type lead to the same BodyPart object, and its data
  // is the model's own validation record. A change made through one of them is seen through the
  // others.
  EXPECT_EQ(male.bodyPartsData[3].get(), database->allModelsBodyPartData[3].get());
  EXPECT_EQ(male.bodyPartsData[3]->data, male.validationsData[3]);
  EXPECT_EQ(&database->GetBodyPart(ElementType::MALE_JEANS), male.bodyPartsData[3].get());
  // The authored catalogue keeps its own definitions.
  EXPECT_TRUE(database->characterViseModelData.modelInfos[0]->bodyPartsData.empty());
}

TEST_F(GameDatabaseTest, LookupsOfUndefinedTypesFailWithTheirName) {
  const std::unique_ptr<GameDatabase> database = Launch();
  try {
    // A valid element type that the fixture does not define. The message is compared in full,
    // including the space before the colon.
    database->GetBodyPart(ElementType::ALIEN_GILLS);
    FAIL() << "found";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Key not found : ALIEN_GILLS");
  }
  EXPECT_THROW(database->GetModelInfo(ModelType::Alien), std::out_of_range);
}

TEST_F(GameDatabaseTest, TheWalletNeverGoesIntoDebt) {
  const std::unique_ptr<GameDatabase> database = Launch();
  database->SetTotalUserCells(IdleCurrency(100));
  // True for an equal amount too: 100 can be paid from 100, so a purchase may empty the wallet.
  EXPECT_TRUE(database->IsLowerThenTotalCells(IdleCurrency(100)));
  EXPECT_FALSE(database->IsLowerThenTotalCells(IdleCurrency(101)));
  // A price above the balance is refused as a whole; the wallet keeps its 100 and is not cut to
  // zero.
  database->SubtractFromTotalUserCoin(IdleCurrency(101));
  EXPECT_EQ(database->totalUserCells, IdleCurrency(100));
  database->SubtractFromTotalUserCoin(IdleCurrency(100));
  EXPECT_EQ(database->totalUserCells, IdleCurrency::Zero);
  EXPECT_EQ(database->AddIntoTotalUserCoin(IdleCurrency(7)), IdleCurrency(7));

  database->SetCellPerSecond(IdleCurrency(10));
  database->AddIntoEarnperSec(IdleCurrency(5));
  // The earning rate behaves differently from the wallet: 10 + 5 - 20 is below zero, so it stops
  // at zero.
  database->SubtractIntoEarnperSec(IdleCurrency(20));
  EXPECT_EQ(database->cellPerSecond, IdleCurrency::Zero);
}

TEST_F(GameDatabaseTest, ProductionCountsEveryModel) {
  const std::unique_ptr<GameDatabase> database = Launch();
  database->GetBodyPart(ElementType::MALE_LUNGS).data->currentTotalActiveCells = 3;      // 3 × 20
  database->GetBodyPart(ElementType::FEMALE_HANDBAG).data->currentTotalActiveCells = 2;  // 2 × 50
  database->GetBodyPart(ElementType::FEMALE_STOMACH).data->cellsBoostPerUpgrade = Decimal::Parse("0.5");
  database->GetBodyPart(ElementType::FEMALE_STOMACH).data->currentTotalActiveCells = 4;  // 4 × 0.5
  // 60 + 100 + 2 = 162, from two male and female models together; elements without active cells
  // add nothing.
  EXPECT_TRUE(testsupport::AmountNear(database->SumOfElementProduction(), 162));
}

TEST_F(GameDatabaseTest, OfflineTimeIsNowUntilSaved) {
  const std::unique_ptr<GameDatabase> database = Launch();
  const DateTime now = DateTime::FromParts(2026, 1, 1, 12, 0, 0);
  // Fixes the current time for the two checks that follow; the engine has to stay alive until the
  // last one.
  platform::Engine engine(std::make_unique<platform::ManualClock>(), std::make_unique<platform::ManualWallClock>(now));
  // Without a saved time the result is the current time, so the difference to now is zero.
  EXPECT_EQ(database->GetGameOfflineTime(), now);
  database->SetGameOfflineTime(DateTime::FromParts(2025, 12, 31, 23, 0, 0));
  // Once a time is set it is returned as it was given, here 13 hours before now.
  EXPECT_EQ(database->GetGameOfflineTime(), DateTime::FromParts(2025, 12, 31, 23, 0, 0));
}

}  // namespace
