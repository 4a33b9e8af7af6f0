/*
 * Checks how an element's record names its saved keys, stores and reloads its progress, and prices
 * its next cell. A record gets its element type and numbers first, then Init(), which
 * GetCurrentCost() needs. SaveData() and LoadData() go through DataManager, under keys that start
 * with the record's key id, and the fixture supplies the store behind them. A last test checks the
 * remaining cells that a BodyPart works out from its record.
 */
#include "core/data/base_validation.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/body_part.h"
#include "core/data/data_manager.h"
#include "core/data/validation_kinds.h"
#include "support/amount_near.h"
#include "support/case_name.h"
#include "support/data_store.h"

namespace {

using MyCurrency::Decimal;
using MyCurrency::IdleCurrency;

struct KeyIdCase {
  const char* kind;
  ElementType element;
  const char* keyId;
  friend std::ostream& operator<<(std::ostream& os, const KeyIdCase& c) { return os << c.kind; }
};

class KeyIdTest : public testing::TestWithParam<KeyIdCase> {};

// The factory is given only the kind, so the element type is set afterwards and the key id is read
// after that. For most kinds it joins a prefix and the element's number, as in "male_18"; the
// heart and skin kinds return their own name whatever the element.
TEST_P(KeyIdTest, KindGivesTheKeyId) {
  std::shared_ptr<BaseValidation> record = MakeValidation(GetParam().kind);
  ASSERT_NE(record, nullptr);
  record->elementType = GetParam().element;
  EXPECT_EQ(record->GetKeyIdForData(), GetParam().keyId);
  EXPECT_EQ(record->KindName(), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyIdTest, testing::Values(
    KeyIdCase{"MaleValidation", ElementType::MALE_BRAIN, "male_18"},
    KeyIdCase{"FamaleValidation", ElementType::FEMALE_STOMACH, "female_37"},
    KeyIdCase{"AlienValidation", ElementType::ALIEN_GILLS, "alien_91"},
    KeyIdCase{"CyborgValidation", ElementType::CYBORG_AI_VISION, "cyborg_121"},
    KeyIdCase{"ZombieValidation", ElementType::ZOMBIE_CLOTHS, "zombie_154"},
    KeyIdCase{"YetiValidation", ElementType::YETI_HAIR, "yeti_182"},
    KeyIdCase{"MermaidValidation", ElementType::MERMAID_FINS, "mermaid_208"},
    KeyIdCase{"MaleClothValidation", ElementType::MALE_JEANS, "male_cloth_28"},
    KeyIdCase{"FemaleClothValidation", ElementType::FEMALE_HANDBAG, "female_cloth_74"},
    KeyIdCase{"HeartValidation", ElementType::MALE_HEART, "HeartValidation"},
    KeyIdCase{"SkinValidation", ElementType::ZOMBIE_SKIN, "SkinValidation"}),
                         testsupport::CaseNames());

TEST(ValidationKindsTest, ThirtySevenKindsEachMadeByName) {
  EXPECT_EQ(ValidationKindNames().size(), 37U);
  for (std::string_view name : ValidationKindNames()) {
    const std::shared_ptr<BaseValidation> record = MakeValidation(name);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(record->KindName(), name);
  }
  // The factory knows the spelling "FamaleValidation", as in the cases above. An unknown name
  // gives a null pointer and no exception, so callers have to check the result.
  EXPECT_EQ(MakeValidation("FemaleValidation"), nullptr);
}

class BaseValidationTest : public testing::Test {
 protected:
  // With this element the key id is "male_1", which the tests below spell out in the saved keys.
  // The default production of 20 is what a load falls back to.
  BaseValidationTest() {
    record.elementType = ElementType::MALE_LUNGS;
    record.m_defaultCellsBoostPerUpgrade = 20;
    record.Init();
  }
  // Declared before the record, so the store is ready when the record is built and outlives it.
  testsupport::DataStore store;
  MaleValidation record;
};

TEST_F(BaseValidationTest, NothingSavedLoadsAsLockedEmptyWithTheDefaultProduction) {
  // The fields are made dirty first, to prove that loading overwrites them when nothing is saved
  // and does not just leave them alone.
  record.currentTotalActiveCells = 9;
  record.m_elementStatus = ElementStatus::Completed;
  record.LoadData();
  EXPECT_EQ(record.currentTotalActiveCells, 0);
  EXPECT_EQ(record.elementStatus(), ElementStatus::Locked);
  EXPECT_EQ(record.cellsBoostPerUpgrade, Decimal(20));
}

TEST_F(BaseValidationTest, ProgressIsSavedUnderTheRecordsKeysAndSurvivesARestart) {
  record.currentTotalActiveCells = 12;
  record.elementStatus(ElementStatus::Unlocked);
  record.cellsBoostPerUpgrade = Decimal::Parse("2.5");
  record.SaveData();
  EXPECT_EQ(DataManager::GetInt("male_1-currentTotalActiveCells", 0), 12);
  // The status is saved as its number, and Unlocked is 1. Renumbering ElementStatus would change
  // the meaning of existing saves.
  EXPECT_EQ(DataManager::GetInt("male_1-elementStatus", 0), 1);
  EXPECT_EQ(DataManager::GetString("male_1-cellsBoostPerUpgrade"), "2.5");

  store.Restart();
  // A new object is used, so the values can only have come from the store.
  MaleValidation again;
  again.elementType = ElementType::MALE_LUNGS;
  again.m_defaultCellsBoostPerUpgrade = 999;  // a new table's default does not replace saved production
  again.Init();
  again.LoadData();
  EXPECT_EQ(again.currentTotalActiveCells, 12);
  EXPECT_EQ(again.elementStatus(), ElementStatus::Unlocked);
  EXPECT_EQ(again.cellsBoostPerUpgrade, Decimal::Parse("2.5"));
}

// A saved "0" is a real value and must not be taken for a missing one. Only text that does not
// parse, such as "lots", gives the default of 20.
TEST_F(BaseValidationTest, SavedZeroProductionIsKeptAndBadTextFallsBack) {
  DataManager::SetString("male_1-cellsBoostPerUpgrade", "0");
  record.LoadData();
  EXPECT_EQ(record.cellsBoostPerUpgrade, Decimal(0));
  DataManager::SetString("male_1-cellsBoostPerUpgrade", "lots");
  record.LoadData();
  EXPECT_EQ(record.cellsBoostPerUpgrade, Decimal(20));
}

// Clearing touches the store alone. To blank the record in memory as well, LoadData() has to
// follow, and saving before that would write the old fields back.
TEST_F(BaseValidationTest, ClearingDeletesTheKeysButNotTheFields) {
  record.currentTotalActiveCells = 5;
  record.SaveData();
  record.ClearAllData();
  EXPECT_EQ(record.currentTotalActiveCells, 5);
  EXPECT_FALSE(DataManager::HasKey("male_1-currentTotalActiveCells"));
  record.LoadData();
  EXPECT_EQ(record.currentTotalActiveCells, 0);
}

// The organ kinds leave the element out of their key id, so a male and a female heart of that kind
// share one saved state.
TEST_F(BaseValidationTest, RecordsOfOneKindKeepApartOrganKindsShare) {
  MaleValidation stomach;
  stomach.elementType = ElementType::MALE_STOMACH;
  EXPECT_NE(stomach.GetKeyIdForData(), record.GetKeyIdForData());
  HeartValidation maleHeart;
  maleHeart.elementType = ElementType::MALE_HEART;
  HeartValidation femaleHeart;
  femaleHeart.elementType = ElementType::FEMALE_HEART;
  EXPECT_EQ(maleHeart.GetKeyIdForData(), femaleHeart.GetKeyIdForData());
}

struct CostCase {
  std::int64_t cost;
  float growth;
  std::int32_t level;
  double expected;
  friend std::ostream& operator<<(std::ostream& os, const CostCase& c) {
    return os << c.cost << " + " << c.growth << " x " << c.level;
  }
};

class CellCostTest : public testing::TestWithParam<CostCase> {};

// Price and growth are set before Init(). The price is then the first cell's cost plus growth
// times level: 100 + 2.5 x 40 = 200, and 10 + 1.5 x 3 = 14.5. The overload without an argument
// must give the same by taking the active cells as the level.
TEST_P(CellCostTest, FirstCellPricePlusGrowthPerActiveCell) {
  MaleValidation element;
  element.cost(GetParam().cost);
  element.baseCostMultiplier(GetParam().growth);
  element.Init();
  EXPECT_TRUE(testsupport::AmountNear(element.GetCurrentCost(GetParam().level), GetParam().expected));
  element.currentTotalActiveCells = GetParam().level;
  EXPECT_TRUE(testsupport::AmountNear(element.GetCurrentCost(), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Prices, CellCostTest, testing::Values(
    CostCase{100, 2.5F, 40, 200.0},
    CostCase{100, 2.5F, 0, 100.0},
    CostCase{100, 0.0F, 37, 100.0},
    CostCase{10, 1.5F, 3, 14.5}),
                         testsupport::CaseNames());

TEST(BaseValidationPlainTest, ActivationIsFreeAndNothingIsEverValid) {
  MaleValidation record;
  EXPECT_EQ(record.activatePrice(), 0);
  EXPECT_FALSE(record.IsValid(PlayerData{}));
  EXPECT_THROW(record.GetCurrentCost(), std::logic_error) << "no curve before Init()";
}

// The element shares the record, so later changes to it show at once. A limit of 50 less 20 cells
// leaves 30, and 60 cells would leave -10, which is returned as 0.
TEST(BodyPartTest, RemainingCellsNeverGoBelowZero) {
  auto record = std::make_shared<MaleValidation>();
  record->cellMaxLimit(50);
  record->currentTotalActiveCells = 20;
  BodyPart element;
  element.data = record;
  EXPECT_EQ(element.GetRemainingMeshCells(), 30);
  record->currentTotalActiveCells = 50;
  EXPECT_EQ(element.GetRemainingMeshCells(), 0);
  record->currentTotalActiveCells = 60;  // a later table lowered the limit
  EXPECT_EQ(element.GetRemainingMeshCells(), 0);
}

}  // namespace
