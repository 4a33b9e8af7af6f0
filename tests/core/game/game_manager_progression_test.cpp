/*
 * Checks how a game advances: DNA buys cells for body elements, full elements complete, completed
 * or filled elements unlock others, and finished elements complete a model. Most tests launch the
 * game, write cell counts and statuses straight into the element records, have the game prepare or
 * refresh its elements, and then tap or query. The preparation matters because a tap works with
 * the multiplier and the dependency flag held on the element. Results are read from the live
 * records and, where saving is part of the behaviour, from the store as well.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "support/amount_near.h"
#include "support/game_world.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::IdleCurrency;

class ProgressionTest : public testsupport::GameWorldTest {
 protected:
  // Writes the balance straight into the record. The tests step no frames between this and reading
  // the balance back, so the difference is the price of the tap alone.
  void SetDna(double amount) { database().dnaConfigData->dnaCurrentValue = IdleCurrency(amount); }
  double Dna() { return database().dnaConfigData->GetCurrentDNA().RealValue(); }
  // The gameplay screen's steps when it shows the male list at this multiplier.
  void ShowMaleList(int multiplierIndex) {
    // The index has to be in place before the elements are prepared, since they take their
    // multiplier from it. Indexes 0, 1 and 2 stand for 1, 10 and 100 cells a tap.
    game().SetCellAddMultiplierIndex(multiplierIndex);
    game().PrepareModelElements(ModelType::Male);
  }
};

// Stomach: 40 cells, the first at 10 DNA, +1.5 per active cell.
struct TapCase {
  std::string name;
  int multiplierIndex = 0;
  int cellsBefore = 0;
  double dna = 0;
  int powerLevel = 0;  // 0.5 % cheaper per level
  // The expected outcome: cells filled and DNA charged. Both stay 0 for a tap the game refuses.
  int added = 0;
  double cost = 0;
  friend std::ostream& operator<<(std::ostream& out, const TapCase& c) { return out << c.name; }
};

class TapTest : public ProgressionTest, public testing::WithParamInterface<TapCase> {};

// All cells of one tap are charged at the price of the first. With 33 cells active that price is
// 10 + 1.5 × 33 = 59.5, so the 7 remaining cells cost 416.5. A balance that only equals the price
// is refused.
TEST_P(TapTest, ChargesPriceTimesCellsTimesPowerAndRefusesAtEqualDna) {
  const TapCase& c = GetParam();
  GameManager& game = Launch();
  SetElement(ElementType::MALE_STOMACH, c.cellsBefore);
  DNAPower& power = database().dnaConfigData->power;
  power.currentUpgradeValue = c.powerLevel;
  // The level was written directly, so the values that follow from it are recalculated before a
  // price is worked out.
  power.CalculateNextValue();
  ShowMaleList(c.multiplierIndex);
  SetDna(c.dna);

  EXPECT_EQ(game.FillElementByTap(Element(ElementType::MALE_STOMACH)), c.added);
  EXPECT_NEAR(c.dna - Dna(), c.cost, 1e-4) << "the power factor is a float";
  EXPECT_EQ(Element(ElementType::MALE_STOMACH).data->currentTotalActiveCells, c.cellsBefore + c.added);
  EXPECT_EQ(DataManager::GetInt("male_0-currentTotalActiveCells"), c.added > 0 ? c.cellsBefore + c.added : 0)
      << "saved only when filled";
  // An accepted tap refreshes production to the base of 1 plus 1 for each stomach cell, which
  // gives 41 once 33 + 7 cells are active. After a refusal the figure has not been worked out at
  // all and stays 0, without even the base.
  EXPECT_TRUE(testsupport::AmountNear(database().cellPerSecond, c.added > 0 ? 1 + c.cellsBefore + c.added : 0));
}

// The capped case asks for 100 cells, but 40 - 33 leaves 7. In the power case 20 levels at 0.5 %
// take 10 % off, so ten cells at 10 cost 90 instead of 100.
INSTANTIATE_TEST_SUITE_P(Prices, TapTest,
                         testing::Values(TapCase{.name = "one_cell", .dna = 100, .added = 1, .cost = 10},
                                         TapCase{.name = "hundred_capped_by_the_seven_left",
                                                 .multiplierIndex = 2,
                                                 .cellsBefore = 33,
                                                 .dna = 10000,
                                                 .added = 7,
                                                 .cost = 7 * (10 + 1.5 * 33)},
                                         TapCase{.name = "dna_equal_to_the_price", .dna = 10},
                                         TapCase{.name = "dna_power_ten_percent",
                                                 .multiplierIndex = 1,
                                                 .dna = 1000,
                                                 .powerLevel = 20,
                                                 .added = 10,
                                                 .cost = 10 * 10 * 0.9}),
                         [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// The tap asks for 10 cells with 39 of 40 active, so a single one is added. Status 2 is the stored
// form of Completed, and a full element turns down further taps by returning 0.
TEST_F(ProgressionTest, TheLastCellCompletesTheElementAndAnnouncesIt) {
  GameManager& game = Launch();
  SetElement(ElementType::MALE_STOMACH, 39);
  ShowMaleList(1);
  SetDna(1000);
  std::vector<ElementType> completed;
  game.onElementCompleted = [&](BodyPart& part) { completed.push_back(part.elementType); };

  EXPECT_EQ(game.FillElementByTap(Element(ElementType::MALE_STOMACH)), 1);
  EXPECT_EQ(completed, std::vector<ElementType>{ElementType::MALE_STOMACH});
  EXPECT_EQ(Element(ElementType::MALE_STOMACH).data->elementStatus(), ElementStatus::Completed);
  EXPECT_EQ(DataManager::GetInt("male_0-elementStatus"), 2);
  EXPECT_EQ(Element(ElementType::MALE_STOMACH).cellAddMultiplier, 40)
      << "a completed element's multiplier is its limit";
  EXPECT_EQ(game.FillElementByTap(Element(ElementType::MALE_STOMACH)), 0);
}

TEST_F(ProgressionTest, ACompletingTapOpensWhatItAllowsBeforeAnnouncingTheCompletion) {
  GameManager& game = Launch();
  BodyPart& lungs = Element(ElementType::MALE_LUNGS);
  // The one cell missing from the stomach is also the one the lungs wait for: 39 + 1 meets the
  // required 40 within the same tap.
  lungs.data->SetRequiredElementsToUnlock({{ElementType::MALE_STOMACH, 40}});
  lungs.data->elementStatus(ElementStatus::Locked);
  SetElement(ElementType::MALE_STOMACH, 39);
  ShowMaleList(0);
  SetDna(1000);
  std::vector<std::string> heard;
  game.onNewElementUnlocked = [&](BodyPart& part) { heard.push_back("unlocked " + ToString(part.elementType)); };
  // Reads the status of the lungs while the announcement is being made. Checking it after the tap
  // would not show which of the two came first.
  game.onElementCompleted = [&](BodyPart& part) {
    heard.push_back("completed " + ToString(part.elementType) + " with the lungs " +
                    (lungs.data->elementStatus() == ElementStatus::Unlocked ? "open" : "locked"));
  };

  EXPECT_EQ(game.FillElementByTap(Element(ElementType::MALE_STOMACH)), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"unlocked MALE_LUNGS", "completed MALE_STOMACH with the lungs open"}));
}

TEST_F(ProgressionTest, ADependentElementNeverOvertakesItsBase) {
  // The heart may not overtake the lungs.
  GameManager& game = Launch();
  SetElement(ElementType::MALE_LUNGS, 45);
  SetElement(ElementType::MALE_HEART, 40);
  ShowMaleList(1);
  SetDna(1e9);
  BodyPart& heart = Element(ElementType::MALE_HEART);

  // The multiplier asks for 10, but the lungs hold 45 and the heart 40, so only the gap of 5 is
  // filled. The heart's flag then turns false, and the next tap adds nothing.
  EXPECT_EQ(game.FillElementByTap(heart), 5);
  EXPECT_FALSE(heart.isBaseDepandencyValueEnoughToCreate);
  EXPECT_EQ(game.FillElementByTap(heart), 0) << "level with its base";

  SetElement(ElementType::MALE_LUNGS, 60, ElementStatus::Completed);
  // The lungs were changed directly in their record, so the list is prepared again to bring the
  // heart's flag up to date. The next tap again adds 5 of 10, this time because the heart goes
  // from 45 to its own limit of 50.
  game.PrepareModelElements(ModelType::Male);
  EXPECT_TRUE(heart.isBaseDepandencyValueEnoughToCreate);
  EXPECT_EQ(game.FillElementByTap(heart), 5) << "a completed base holds nothing back";
}

TEST_F(ProgressionTest, RequirementsUnlockAndAnnounceOnRefresh) {
  GameManager& game = Launch();
  BodyPart& lungs = Element(ElementType::MALE_LUNGS);
  lungs.data->SetRequiredElementsToUnlock({{ElementType::MALE_STOMACH, 50}, {ElementType::MALE_JEANS, 30}});
  SetElement(ElementType::MALE_STOMACH, 60);
  SetElement(ElementType::MALE_JEANS, 10);
  EXPECT_FALSE(game.CheckElementUnlocked(lungs));
  // Each requirement counts up to its own target, so a surplus in one cannot cover a lack in
  // another. Needed are 50 + 30 = 80. The stomach's 60 counts as 50 and the jeans add 10, which
  // makes 60.
  EXPECT_EQ(lungs.unlockProgress, (Vector2Int{80, 60}));

  // Replaces both requirements with one that the stomach's 60 cells already meet, so the next
  // refresh can open the lungs.
  lungs.data->SetRequiredElementsToUnlock({{ElementType::MALE_STOMACH, 10}});
  // Set before the refresh, because an element that opens takes the current multiplier, here 10,
  // while a locked one stays at 1.
  game.SetCellAddMultiplierIndex(1);
  std::vector<ElementType> unlocked;
  game.onNewElementUnlocked = [&](BodyPart& part) { unlocked.push_back(part.elementType); };
  EXPECT_EQ(game.UnlockReadyElements(ModelType::Male), 1);
  EXPECT_EQ(unlocked, std::vector<ElementType>{ElementType::MALE_LUNGS});
  EXPECT_EQ(lungs.data->elementStatus(), ElementStatus::Unlocked);
  EXPECT_EQ(DataManager::GetInt("male_1-elementStatus"), 1);
  EXPECT_EQ(lungs.cellAddMultiplier, 10);
  EXPECT_EQ(Element(ElementType::MALE_HEART).cellAddMultiplier, 1) << "still locked: the lungs hold 0 of 20";
  // The return value counts newly opened elements, so repeating the refresh gives 0 and announces
  // nothing twice.
  EXPECT_EQ(game.UnlockReadyElements(ModelType::Male), 0);
}

TEST_F(ProgressionTest, AModelIsMarkedCompletedOnce) {
  GameManager& game = Launch();
  // One cell each is enough here, because completion of the model goes by the status of its
  // elements and not by their cell counts.
  for (ElementType type : {ElementType::MALE_STOMACH, ElementType::MALE_LUNGS}) {
    SetElement(type, 1, ElementStatus::Completed);
  }
  EXPECT_TRUE(game.MarkCompletedModels().empty()) << "the heart is still open";
  SetElement(ElementType::MALE_HEART, 50, ElementStatus::Completed);
  EXPECT_EQ(game.MarkCompletedModels(), std::vector<ModelType>{ModelType::Male});
  EXPECT_TRUE(game.MarkCompletedModels().empty());
  // Read back from the store and not from the live database, which shows that marking a model also
  // saves it.
  GameData saved = *DataManager::GetObject<GameData>("gameData");
  EXPECT_EQ(saved.getStatusForModel(ModelType::Male).modelBodyCompletedStatus, CompletedStatus::Completed);
}

// A stored index outside 0 to 2 is pulled to the nearest end: 7 becomes 2 and gives 100, -3
// becomes 0 and gives 1. Cycling wraps from 100 back to 1 and stores the new index at each step.
TEST_F(ProgressionTest, TheMultiplierIndexLoadsClampedAndCycles) {
  struct Case {
    int saved;
    int multiplier;
  };
  for (const Case c : {Case{0, 1}, Case{1, 10}, Case{7, 100}, Case{-3, 1}}) {
    DataManager::SetInt("cellAddMultiplier_index", c.saved);
    GameManager& game = Launch();
    game.LoadCellAddMultiplier();
    EXPECT_EQ(game.cellAddMultiplier, c.multiplier) << c.saved;
    // Removes this round's manager before the next launch, so that no two of them are alive at
    // once.
    world().DestroyImmediate(game.gameObject());
  }
  GameManager& game = Launch();
  game.LoadCellAddMultiplier();
  std::vector<std::pair<int, int>> seen;  // multiplier, saved index
  for (int i = 0; i < 3; ++i) {
    game.CycleCellAddMultiplier();
    seen.emplace_back(game.cellAddMultiplier, DataManager::GetInt("cellAddMultiplier_index"));
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 1}, {100, 2}, {1, 0}}));
}

TEST_F(ProgressionTest, ModelProgressAndSelectionRecord) {
  // Only the female model gets a configured order, which leaves the male one to show the fallback
  // of 0.
  config->modelSoringOrder.datas = {{.modelName = "Eve", .modelType = ModelType::Female, .order = 3}};
  GameManager& game = Launch();
  SetElement(ElementType::MALE_STOMACH, 40, ElementStatus::Completed);
  SetElement(ElementType::MALE_LUNGS, 20);
  // Progress is active cells over all cells of the model: 40 + 20 = 60 of 160, or 0.375.
  EXPECT_FLOAT_EQ(game.TotalModelProgress(ModelType::Male), 60.0F / 160.0F);

  const CharacterSelectionData male = game.GetCharacterSelectionData(ModelType::Male);
  EXPECT_EQ(male.characterName, "Adam");
  EXPECT_FLOAT_EQ(male.progress, 0.375F);
  // Compares addresses, not contents: the selection record points at the database's own status and
  // model info, so later changes there show through it.
  EXPECT_EQ(male.modelStatedata, &database().gameData.getStatusForModel(ModelType::Male));
  EXPECT_EQ(male.modelInfo.get(), &database().GetModelInfo(ModelType::Male));
  EXPECT_EQ(male.sortingData, 0) << "no configured order";
  EXPECT_EQ(game.GetCharacterSelectionData(ModelType::Female).sortingData, 3);
}

TEST_F(ProgressionTest, ValidationLogsEveryFaultOfTheElementData) {
  GameManager& game = Launch();
  // One bad requirement yields two faults: the element belongs to the other model, and 50 cells
  // are asked of an element that has 40. The heart fault in the expected list comes from the
  // fixture's data as it stands.
  Element(ElementType::MALE_JEANS).data->SetRequiredElementsToUnlock({{ElementType::FEMALE_STOMACH, 50}});
  // Capturing begins after the launch, so the list compared below holds what validation logged, in
  // its order.
  testsupport::LogCapture log;
  game.ValidateDataForGame();
  std::vector<std::string> errors;
  for (const platform::LogLine& line : log.lines()) errors.push_back(line.message);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Invalid dependent value for MALE_HEART => MALE_LUNGS, 50 => 60",
                        "Invalid required type : FEMALE_STOMACH For Element : MALE_JEANS",
                        "Invalid required value for MALE_JEANS => FEMALE_STOMACH \n Total 40 and required 50",
                    }));
}

}  // namespace
