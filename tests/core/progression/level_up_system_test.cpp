/*
 * Runs the level bar inside a launched game world, from stored progress through filling to the
 * reward claim. Level and fill live in DataManager under "user_level" and "user_level_progress",
 * so the tests set up a state by writing those keys and check the bar by reading them. Stepping
 * the world moves the bar, and the full signal is counted by a callback that also stops the
 * filling.
 */
#include "core/progression/level_up_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "support/amount_near.h"
#include "support/game_world.h"

namespace {

using MyCurrency::IdleCurrency;

class LevelUpSystemTest : public testsupport::GameWorldTest {
 protected:
  // The bar as the gameplay screen wires it: filling stops once full.
  LevelUpSystem& StartBar() {
    LevelUpSystem& bar = *Launch().levelUpSystem;
    bar.onProgressFull = [&bar, this] {
      ++fullCount;
      bar.StopProgressIncrease();
    };
    // The fill starts from the stored progress, so a test has to store its value before calling
    // this.
    bar.StartProgressIncrease(bar.currentLevel(), bar.currentProgress());
    return bar;
  }
  int fullCount = 0;
};

TEST_F(LevelUpSystemTest, TheBarFillsInItsProgressionTimeFromWhereItWasAndSignalsOnce) {
  struct Case {
    float stored;
    double fullAfter;  // seconds
  };
  // An empty bar takes 35 s, so one stored at 0.5 needs 17.5 s. The steps below stop 0.1 s short
  // of that and then go 0.1 s past it.
  for (const Case c : {Case{0, 35}, Case{0.5F, 17.5}}) {
    SCOPED_TRACE(c.stored);
    DataManager::SetFloat("user_level_progress", c.stored);
    fullCount = 0;
    LevelUpSystem& bar = StartBar();
    StepSeconds(c.fullAfter - 0.1);
    EXPECT_LT(bar.currentProgress(), 1.0F);
    EXPECT_EQ(fullCount, 0);
    StepSeconds(0.2);
    EXPECT_EQ(fullCount, 1);
    StepSeconds(5);
    EXPECT_EQ(fullCount, 1);
    EXPECT_FLOAT_EQ(DataManager::GetFloat("user_level_progress"), 1.0F) << "stored every frame, so it survives";
    // Ends this case's game, so the next pass launches a new one that starts from its own stored
    // fill.
    world().DestroyImmediate(game().gameObject());
  }
}

TEST_F(LevelUpSystemTest, StoredFillStaysWithinZeroAndOne) {
  LevelUpSystem& bar = *Launch().levelUpSystem;
  // The first check clamps on reading (1.7 stored reads as 1.0), the second on writing (-0.5 is
  // stored as 0.0).
  DataManager::SetFloat("user_level_progress", 1.7F);
  EXPECT_FLOAT_EQ(bar.currentProgress(), 1.0F);
  bar.currentProgress(-0.5F);
  EXPECT_FLOAT_EQ(DataManager::GetFloat("user_level_progress"), 0.0F);
  EXPECT_EQ(bar.currentLevel(), 1) << "a new player is at level 1";
}

TEST_F(LevelUpSystemTest, TheRewardIsSecondsOfProductionAndClaimingStartsTheNextLevel) {
  LevelUpSystem& bar = *Launch().levelUpSystem;
  StartAnalytics();
  database().SetCellPerSecond(IdleCurrency(20));
  database().SetTotalUserCells(IdleCurrency(0));
  bar.currentProgress(1.0F);

  // At 20 cells a second, 3K is 150 s of production, and the advert reward of 9000 is three times
  // that.
  const LevelUpSystem::Reward reward = bar.CalculateReward();
  EXPECT_EQ(("+" + reward.reward.ToStringInCurrency()), "+3K");
  EXPECT_TRUE(testsupport::AmountNear(reward.adReward, 9000));
  EXPECT_EQ(bar.Claim(reward.adReward), 2);
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 9000));
  EXPECT_EQ(DataManager::GetInt("user_level"), 2);
  EXPECT_FLOAT_EQ(bar.currentProgress(), 0.0F);
  EXPECT_EQ(analytics, std::vector<std::string>{"a:level_achieved level=1"}) << "the level just finished";
}

}  // namespace
