/*
 * Checks what an absence earns and when it is long enough to greet the player. The
 * OfflineEarningsTest cases call CalculateOfflineEarnings() through Away() with a hand-made DNA
 * state and no running game. OfflineAbsenceTest launches a game, writes the moment the player left
 * into the database and asks the game about it.
 */
#include "core/game/offline_earnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/game_world.h"
#include "support/amount_near.h"

namespace {

using MyCurrency::IdleCurrency;

// DNA held 60 under a cap of 200, 2 DNA a second offline, 5 cells a second.
class OfflineEarningsTest : public testing::Test {
 protected:
  OfflineEarningsTest() {
    dna.dnaCurrentValue = IdleCurrency(60);
    dna.maxAmount.maxValue = IdleCurrency(200);
    dna.offlineGeneration.currentValue = IdleCurrency(2);
  }
  // Reads dna and config at the time of the call, so a test changes them first and then calls
  // this.
  OfflineEarnings Away(double seconds) { return CalculateOfflineEarnings(seconds, IdleCurrency(5), dna, config); }

  CurrencyDNAConfigData dna;
  // Left at its defaults, which the expected amounts after an ad or a diamond purchase go with.
  WelcomeScreenConfig config;
};

TEST_F(OfflineEarningsTest, TenSecondsEarnTenSecondsOfBoth) {
  // The fraction is dropped: 10 whole seconds give 5 × 10 = 50 cells and 2 × 10 = 20 DNA. 60 + 20
  // stays under the cap of 200, so dnaWasted is empty.
  const OfflineEarnings earned = Away(10.9);
  EXPECT_EQ(earned.seconds, 10);
  EXPECT_EQ(earned.hours, 0);
  EXPECT_EQ(earned.minutes, 0);
  EXPECT_EQ(earned.secondsOfMinute, 10);
  EXPECT_TRUE(testsupport::AmountNear(earned.finalCells, 50));
  EXPECT_TRUE(testsupport::AmountNear(earned.finalDNA, 20));
  EXPECT_FALSE(earned.dnaWasted.has_value());
  // An ad brings half as much again, 50 to 75 cells and 20 to 30 DNA, and diamonds double the
  // cells to 100.
  EXPECT_TRUE(testsupport::AmountNear(earned.finalCellsAfterAd, 75));
  EXPECT_TRUE(testsupport::AmountNear(earned.finalCellsAfterDiamondSpent, 100));
  EXPECT_TRUE(testsupport::AmountNear(earned.finalDNAAfterAd, 30));
}

// Cells stop at the capacity; DNA counts the whole absence up to the cap.
TEST_F(OfflineEarningsTest, CellsStopAtTheCapacityAndDnaAtTheCap) {
  // Lifts the cap far above 60 + 7200, so the DNA of the whole hour shows. The cells stop at 120 ×
  // 5 = 600 all the same.
  dna.maxAmount.maxValue = IdleCurrency(1e9);
  const OfflineEarnings hour = Away(3600);
  EXPECT_TRUE(testsupport::AmountNear(hour.finalCells, 600)) << "120 s of production";
  EXPECT_TRUE(testsupport::AmountNear(hour.finalDNA, 7200));

  dna.maxAmount.maxValue = IdleCurrency(200);
  const OfflineEarnings over = Away(90);  // 60 + 180 is 40 over the cap
  ASSERT_TRUE(over.dnaWasted.has_value());
  EXPECT_TRUE(testsupport::AmountNear(*over.dnaWasted, 40));
  EXPECT_TRUE(testsupport::AmountNear(over.finalDNA, 200));
  EXPECT_TRUE(testsupport::AmountNear(over.dnaMade, 180)) << "what the absence made, before the cap";
}

TEST_F(OfflineEarningsTest, TheHoursHoldTheWholeAbsence) {
  // 93907 seconds in all. The hours are not wrapped at 24.
  const OfflineEarnings earned = Away(26 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(earned.hours, 26) << "a day and two hours away is not two hours";
  EXPECT_EQ(earned.minutes, 5);
  EXPECT_EQ(earned.secondsOfMinute, 7);
}

TEST_F(OfflineEarningsTest, AnAbsenceThatIsNoneEarnsNothing) {
  // NaN compares false with every number, so a plain test for less than zero would let it through,
  // and converting NaN or an infinity to an integer is undefined.
  for (double seconds : {-5.0, 0.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
    const OfflineEarnings earned = Away(seconds);
    EXPECT_EQ(earned.seconds, 0) << seconds;
    EXPECT_TRUE(testsupport::AmountNear(earned.finalCells, 0)) << seconds;
    EXPECT_TRUE(testsupport::AmountNear(earned.finalDNA, 0)) << seconds;
  }
}

class OfflineAbsenceTest : public testsupport::GameWorldTest {};

TEST_F(OfflineAbsenceTest, TheWelcomeBackIsDueFromTenSecondsAway) {
  GameManager& game = Launch();
  EXPECT_FALSE(game.ShouldINeedToDisplayOfflineCellGeneration()) << "no moment saved";
  // Counted back from the game's own clock, so 9 and 10 seconds sit exactly on either side of the
  // limit, which is itself included.
  database().SetGameOfflineTime(game.GetCurrentDateTime().AddSeconds(-9));
  EXPECT_FALSE(game.ShouldINeedToDisplayOfflineCellGeneration());
  database().SetGameOfflineTime(game.GetCurrentDateTime().AddSeconds(-10));
  EXPECT_TRUE(game.ShouldINeedToDisplayOfflineCellGeneration());
  // A moment in the future, as after a clock set back, must give 0 and not -3600.
  database().SetGameOfflineTime(game.GetCurrentDateTime().AddSeconds(3600));
  EXPECT_EQ(game.OfflineAbsenceSeconds(), 0) << "a moment still to come";
}

}  // namespace
