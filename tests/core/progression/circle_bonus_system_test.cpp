#include "core/progression/circle_bonus_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "support/amount_near.h"
#include "support/game_world.h"

namespace {

using MyCurrency::IdleCurrency;

class CircleBonusSystemTest : public testsupport::GameWorldTest {
 protected:
  CircleBonusSystemTest() { config->bonusSystemConfig.eanble = true; }
};

TEST_F(CircleBonusSystemTest, AWaitBelowOneSecondBecomesTheFirstFrequency) {
  struct Case {
    float stored;
    float wait;
  };
  CircleBonusSystem& bonus = *Launch().circleBonusSystem;
  for (const Case c : {Case{0, 30}, Case{0.5F, 30}, Case{1, 1}, Case{75, 75}}) {
    bonus.bonusesAdditionalFrequency(c.stored);
    bonus.StartSystem();
    EXPECT_FLOAT_EQ(bonus.bonusesAdditionalFrequency(), c.wait) << c.stored;
  }
}

TEST_F(CircleBonusSystemTest, EachMissedBubbleLengthensTheWait) {
  CircleBonusSystem& bonus = *Launch().circleBonusSystem;
  std::vector<double> appeared;
  bonus.onBonusReadyToAnimate = [&] {
    appeared.push_back(engine().time().time);
    bonus.StopBonusTimer();
    bonus.StopSystem();  // the bubble timed out at once
  };
  bonus.StartSystem();
  bonus.StartBonusTimer();
  StepSeconds(29.9);
  EXPECT_TRUE(appeared.empty());
  StepSeconds(30.2 + 60 + 90);
  ASSERT_EQ(appeared.size(), 3U);
  EXPECT_NEAR(appeared[0], 30, 0.05);
  EXPECT_NEAR(appeared[1] - appeared[0], 60, 0.05);
  EXPECT_NEAR(appeared[2] - appeared[1], 90, 0.05);
  EXPECT_FLOAT_EQ(DataManager::GetFloat("bonuses_additional_frequency"), 120) << "kept across launches";
}

TEST_F(CircleBonusSystemTest, TwoBonusesDoubleProductionForTwentyTicks) {
  GameManager& game = Launch();
  SetElement(ElementType::MALE_STOMACH, 9);  // 9 + the base 1 = 10 a second
  database().SetTotalUserCells(IdleCurrency(0));
  game.circleBonusSystem->GiveSpeedBonusToUser();
  game.circleBonusSystem->GiveSpeedBonusToUser();
  EXPECT_FLOAT_EQ(DataManager::GetFloat("bonuses_speed_time"), 20);
  for (int i = 0; i < 25; ++i) game.LoopPerSecond();
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 20 * 20 + 5 * 10));
  EXPECT_FLOAT_EQ(game.circleBonusSystem->m_bonusTime(), 0);
}

}  // namespace
