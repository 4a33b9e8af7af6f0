/*
 * Runs the circle bonus inside a launched game world, moving time with StepSeconds or direct
 * LoopPerSecond calls. The bubble tests wire the callbacks as a screen would, then follow the
 * cycle of wait, show, ring and timeout or tap. The last test checks what the granted speed bonus
 * does to production. Waiting time and bonus time are both read back through DataManager keys.
 */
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
  // Set in the constructor so that the flag is on before any test body calls Launch.
  CircleBonusSystemTest() { config->bonusSystemConfig.eanble = true; }
};

TEST_F(CircleBonusSystemTest, AWaitBelowOneSecondBecomesTheFirstFrequency) {
  struct Case {
    float stored;
    float wait;
  };
  CircleBonusSystem& bonus = *Launch().circleBonusSystem;
  // Stored waits of 0 and 0.5 are replaced by 30, while exactly 1 is already valid and is kept.
  for (const Case c : {Case{0, 30}, Case{0.5F, 30}, Case{1, 1}, Case{75, 75}}) {
    bonus.bonusesAdditionalFrequency(c.stored);
    bonus.StartSystem();
    EXPECT_FLOAT_EQ(bonus.bonusesAdditionalFrequency(), c.wait) << c.stored;
  }
}

// The bubble as the gameplay screen wires it: shown when due, its ring
// emptying for 10 s, hidden when it times out or is tapped.
class BubbleTest : public CircleBonusSystemTest {
 protected:
  // Connects the callbacks before starting the system and its timer, so the first bubble is
  // already recorded. When a wait ends, the handler stops the wait timer, shows the bubble and
  // hooks up the ring before its animation starts.
  CircleBonusSystem& StartBubbles() {
    CircleBonusSystem& bonus = *Launch().circleBonusSystem;
    bonus.onDisplay = [this](bool show) { shown.push_back(show ? engine().time().time : -engine().time().time); };
    bonus.onBonusReadyToAnimate = [&bonus, this] {
      bonus.StopBonusTimer();
      bonus.Display(true);
      bonus.onBonusActiveUpdate = [this](float fill) { ring = fill; };
      bonus.StartAnimation(true);
    };
    bonus.onBonusClickedByPlayer = [this] { ++taps; };
    bonus.StartSystem();
    bonus.StartBonusTimer();
    return bonus;
  }
  std::vector<double> shown;  // game time of each show, negated for each hide
  float ring = 1;
  int taps = 0;
};

TEST_F(BubbleTest, AMissedBubbleGoesAfterTenSecondsAndTheNextWaitIsLonger) {
  StartBubbles();
  StepSeconds(29.9);
  EXPECT_TRUE(shown.empty());
  StepSeconds(5.1);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_NEAR(shown[0], 30, 0.05);
  EXPECT_NEAR(ring, 0.5, 0.02) << "half of the ring after 5 of its 10 seconds";
  // The clock goes from 35 to 210.1 s: hidden at 40, shown at 100 after a 60 s wait, hidden at
  // 110, shown at 200 after 90 s, hidden at 210. Each miss lengthens the wait by 30 s, which
  // leaves 120 stored.
  StepSeconds(5.1 + 60 + 10 + 90 + 10);
  ASSERT_EQ(shown.size(), 6U);
  const double ends[] = {-40, 100, -110, 200, -210};  // each wait counts from the bubble's end
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(shown[i + 1], ends[i], 0.05) << i;
  EXPECT_FLOAT_EQ(DataManager::GetFloat("bonuses_additional_frequency"), 120) << "kept across launches";
}

TEST_F(BubbleTest, ATapStopsTheRingAndNoWaitRunsUntilTheScreenRestartsIt) {
  CircleBonusSystem& bonus = StartBubbles();
  // The bubble appears at 30 s, so the tap lands about 2 s into its ring.
  StepSeconds(32);
  bonus.OnClicked();
  const float tappedAt = ring;
  // Long enough for the rest of the ring and a 60 s wait, so either one still running would show
  // up in the checks below.
  StepSeconds(100);
  EXPECT_EQ(taps, 1);
  EXPECT_FLOAT_EQ(ring, tappedAt);
  EXPECT_EQ(shown.size(), 1U) << "the popup's buttons start the next wait";
}

TEST_F(CircleBonusSystemTest, TwoBonusesDoubleProductionForTwentyTicks) {
  GameManager& game = Launch();
  SetElement(ElementType::MALE_STOMACH, 9);  // 9 + the base 1 = 10 a second
  database().SetTotalUserCells(IdleCurrency(0));
  game.circleBonusSystem->GiveSpeedBonusToUser();
  game.circleBonusSystem->GiveSpeedBonusToUser();
  // Each grant adds 10 s; a second one lengthens the bonus instead of multiplying the speed again.
  EXPECT_FLOAT_EQ(DataManager::GetFloat("bonuses_speed_time"), 20);
  for (int i = 0; i < 25; ++i) game.LoopPerSecond();
  // 20 ticks at 20 plus 5 ticks at the normal 10 make 450.
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 20 * 20 + 5 * 10));
  EXPECT_FLOAT_EQ(game.circleBonusSystem->m_bonusTime(), 0);
}

}  // namespace
