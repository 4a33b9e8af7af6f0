/*
 * Checks what a player pays to unlock a model, when the unlock is refused, and how a model's
 * progress reads as a percentage. ModelMovesTest puts a price for the female model into the config
 * before a test calls Launch(), so the game starts with it. The unlock tests then set the wallet
 * in the database, call UnlockModel() and read the wallet and the lock status back from the same
 * database. The percentage cases call ProgressPercentText() directly and need no game.
 */
#include "core/game/model_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "support/game_world.h"

namespace {

struct PercentCase {
  float progress;
  const char* shown;
  friend void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.shown; }
};

class ProgressPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercentTest, ShowsAtMostTwoDecimals) {
  EXPECT_EQ(ProgressPercentText(GetParam().progress), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Shares, ProgressPercentTest,
                         testing::Values(PercentCase{0.45678F, "45.68%"}, PercentCase{1.0F, "100%"},
                                         PercentCase{0.375F, "37.5%"}, PercentCase{0.0F, "0%"},
                                         PercentCase{0.00004F, "0%"},
                                         PercentCase{std::numeric_limits<float>::quiet_NaN(), "0%"}));

class ModelMovesTest : public testsupport::GameWorldTest {
 protected:
  ModelMovesTest() {
    ModelUnlockPrice female;
    female.modelType = ModelType::Female;
    female.diamondsPrice = 50;
    // In the cases below this price comes to 1000 cells: 2000 cells leave 1000 after the unlock,
    // and exactly 1000 are refused.
    female.currencyValue = "1-3";
    config->modelUnlockPriceData.data = {female};
  }
  // Returns a reference into the live database, so a read after UnlockModel() sees the new status.
  GameData::ModelInfo& Female() { return database().gameData.getStatusForModel(ModelType::Female); }
};

TEST_F(ModelMovesTest, AModelWithNothingToFillIsNoneBuilt) {
  auto empty = std::make_shared<ModelDefinition>();
  empty->modelType = ModelType::Alien;
  // Added before Launch(), so the game starts with a model that has no elements to count.
  catalogue.modelInfos.push_back(empty);
  GameManager& game = Launch();
  // Compared as a number first, because a NaN from dividing nothing by nothing would still pass
  // the text check on the next line.
  EXPECT_EQ(game.TotalModelProgress(ModelType::Alien), 0.0F);
  EXPECT_EQ(ProgressPercentText(game.TotalModelProgress(ModelType::Alien)), "0%");
}

// Cells must be strictly more than the price, diamonds at least the price;
// a refused unlock changes nothing.
struct UnlockCase {
  // Also the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  friend void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }
  double cells;
  int diamonds;
  ModelUnlockType paidWith;
  ModelUnlock outcome;
  double cellsAfter;
  int diamondsAfter;
};

class UnlockModelTest : public ModelMovesTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockModelTest, PaysAndUnlocksOrChangesNothing) {
  GameManager& game = Launch();
  StartAnalytics();
  // The wallet is set after the launch, so UnlockModel() meets these exact amounts and not what
  // the start-up left.
  database().totalUserCells = MyCurrency::IdleCurrency(GetParam().cells);
  database().gameData.userDiamonds(GetParam().diamonds);
  EXPECT_EQ(UnlockModel(game, ModelType::Female, GetParam().paidWith), GetParam().outcome);
  EXPECT_EQ(database().totalUserCells, MyCurrency::IdleCurrency(GetParam().cellsAfter));
  EXPECT_EQ(database().gameData.userDiamonds(), GetParam().diamondsAfter);
  const bool done = GetParam().outcome == ModelUnlock::Done;
  EXPECT_EQ(Female().modelUnlockStatus, done ? LockStatus::Unlocked : LockStatus::Locked);
  EXPECT_EQ(IsModelUnlocked(game, ModelType::Female), done);
  // The first unlock left 1000 cells or 0 diamonds, too little for a second payment. The answer
  // must still be AlreadyUnlocked, so the status has to count before the funds.
  if (done) {
    EXPECT_EQ(UnlockModel(game, ModelType::Female, GetParam().paidWith), ModelUnlock::AlreadyUnlocked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prices, UnlockModelTest,
    testing::Values(UnlockCase{"cells_above", 2000, 0, ModelUnlockType::Cell, ModelUnlock::Done, 1000, 0},
                    UnlockCase{"cells_equal", 1000, 0, ModelUnlockType::Cell, ModelUnlock::NotEnoughCells, 1000, 0},
                    UnlockCase{"diamonds_equal", 0, 50, ModelUnlockType::Diamond, ModelUnlock::Done, 0, 0},
                    UnlockCase{"diamonds_below", 5000, 49, ModelUnlockType::Diamond, ModelUnlock::NotEnoughDiamonds,
                               5000, 49}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(ModelMovesTest, DiamondsSpentAreReportedByModelAndPrice) {
  GameManager& game = Launch();
  StartAnalytics();
  database().gameData.userDiamonds(80);
  ASSERT_EQ(UnlockModel(game, ModelType::Female, ModelUnlockType::Diamond), ModelUnlock::Done);
  // Looks for the text anywhere inside an entry, so the rest of the entry's wording is left open.
  const auto noted = [&](std::string_view text) {
    return std::any_of(analytics.begin(), analytics.end(),
                       [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(noted("female_unlock"));
  // The 50 is the price paid, not the 80 diamonds held.
  EXPECT_TRUE(noted("sink=female_purchase_50"));
}

TEST_F(ModelMovesTest, AModelWithoutAPriceIsNotOfferedWhileLocked) {
  // Drops the price set by the fixture while the game has not started yet. The refusal must then
  // name the missing price and not a lack of diamonds.
  config->modelUnlockPriceData.data.clear();
  GameManager& game = Launch();
  EXPECT_EQ(UnlockModel(game, ModelType::Female, ModelUnlockType::Diamond), ModelUnlock::NoPrice);
}

}  // namespace
