/*
 * Runs the level-up bar and its reward popup on a started game, with time moved on by the tests in
 * frames and seconds. A test starts the bar at a stored fill, lets it become full, presses the
 * bar's button to open the popup, then claims by the plain or the advert button and checks the
 * cells paid and the level reached. The helpers share one game and its database, so a bar has to
 * be started before the level system is read.
 */
#include "ui/screens/level_up_feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "support/amount_near.h"
#include "support/case_name.h"
#include "ui/screens/gameplay_feature_kit.h"
#include "ui/screens/level_up_components.h"
#include "ui/screens/level_up_popup.h"

namespace {

using MyCurrency::IdleCurrency;

constexpr const char* kBarButton = "Canvas/LevelBar/Claim";
constexpr const char* kPopup = "Canvas/Popups/LevelUpPopup/Root/Panel";
constexpr const char* kPlainClaim = "Canvas/Popups/LevelUpPopup/Root/Panel/Claim";
constexpr const char* kAdvertClaim = "Canvas/Popups/LevelUpPopup/Root/Panel/Advert";

class LevelUpFeatureTest : public featuretest::GameplayFeatureTest {
 protected:
  // The bar on screen, started as the gameplay screen starts it, at that fill.
  LevelUpComponents& StartBar(float progress) {
    GameManager& game = Start();
    DataManager::SetFloat("user_level_progress", progress);
    LevelUpComponents& bar = Place<LevelUpComponents>(ui::LevelBarTemplate(ui::Theme::Blue()));
    StartLevelUpMechanismIfEnableInConfig(bar);
    // The handler set so far is copied and called from the counting one, so a full bar still does
    // its normal work while the test counts it.
    const auto full = game.levelUpSystem->onProgressFull;
    game.levelUpSystem->onProgressFull = [this, full] {
      ++fullCount;
      full();
    };
    return bar;
  }
  // A full bar at 20 cells a second, its popup opened from the bar's button.
  void OpenPopup() {
    StartBar(1.0F);
    // With no cells held beforehand, the total after a claim is the reward alone: 3000 at this
    // rate, or 150 seconds of production.
    database().SetCellPerSecond(IdleCurrency(20));
    database().SetTotalUserCells(IdleCurrency(0));
    StepFrame();
    Press(kBarButton);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(StepUntil([] {
      const auto open = AbstractPopup::GetActivePopup<LevelUpPopup>();
      return !open.empty() && open.front()->state() == PopupState::Open;
    }));
  }
  LevelUpSystem& levels() { return *game().levelUpSystem; }

  // Lasts for the whole test, so a test that starts several bars sets it back to 0 for each.
  int fullCount = 0;
};

TEST_F(LevelUpFeatureTest, TheBarFillsFromWhereItWasAndTurnsFullOnce) {
  struct Case {
    float stored;
    double fullAfter;  // seconds
  };
  // An empty bar takes 35 seconds, so one stored at half takes (1 - 0.5) * 35 = 17.5.
  for (const Case c : {Case{0, 35}, Case{0.5F, 17.5}}) {
    SCOPED_TRACE(c.stored);
    fullCount = 0;
    LevelUpComponents& bar = StartBar(c.stored);
    EXPECT_EQ(bar.levelNumText->text, "Level 1");
    // Looks a tenth of a second to either side of the expected moment: at 34.9 and 35.1 seconds
    // for the empty bar.
    StepSeconds(c.fullAfter - 0.1);
    EXPECT_LT(bar.progressImage->fillAmount, 1.0F);
    EXPECT_FALSE(Shown(kBarButton)) << "nothing to tap while it fills";
    StepSeconds(0.2);
    EXPECT_GE(bar.progressImage->fillAmount, 1.0F);
    EXPECT_EQ(bar.levelUpText->text, "LEVEL UP!");
    EXPECT_TRUE(Shown(kBarButton));
    StepSeconds(5);
    EXPECT_EQ(fullCount, 1);
    // Bar and game both go, so the next case starts its own from its stored fill.
    world().DestroyImmediate(bar.gameObject());
    world().DestroyImmediate(game().gameObject());
  }
}

TEST_F(LevelUpFeatureTest, SwitchedOffTheBarNeverShowsAndTheLevelStays) {
  config->levelUpMechanismConfig.enable = false;
  LevelUpComponents& bar = StartBar(0);
  // Well past the 35 seconds an empty bar needs when the mechanism is on.
  StepSeconds(60);
  EXPECT_FALSE(bar.gameObject().activeSelf());
  EXPECT_EQ(levels().currentLevel(), 1);
  EXPECT_FLOAT_EQ(levels().currentProgress(), 0.0F);
}

struct ClaimCase {
  std::string name;
  const char* button;
  double cells;
  friend std::ostream& operator<<(std::ostream& out, const ClaimCase& c) { return out << c.name; }
};

class LevelUpClaimTest : public LevelUpFeatureTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(LevelUpClaimTest, PaysTheRewardShownRaisesTheLevelAndFillsAgain) {
  StartAnalytics();
  OpenPopup();
  EXPECT_EQ(TextAt(std::string(kPopup) + "/Coins"), "+3K");
  EXPECT_EQ(TextAt(std::string(kAdvertClaim) + "/Label"), "CLAIM 3X");
  // The plain button is hidden until this delay has passed; the advert case waits as well, so both
  // take the same path.
  StepSeconds(LevelUpPopup::kPlainClaimDelaySeconds);
  Press(GetParam().button);
  Settle();
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, GetParam().cells));
  EXPECT_EQ(levels().currentLevel(), 2);
  EXPECT_EQ(TextAt("Canvas/LevelBar/Level"), "Level 2");
  EXPECT_FALSE(Shown(kBarButton)) << "filling again";
  // The event carries the level just completed, 1, not the new level 2.
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "a:level_achieved level=1"), 1);
}

// The advert pays three times the plain reward: 3 * 3000 = 9000.
INSTANTIATE_TEST_SUITE_P(Claims, LevelUpClaimTest,
                         testing::Values(ClaimCase{"plain", kPlainClaim, 3000},
                                         ClaimCase{"advert", kAdvertClaim, 9000}),
                         testsupport::CaseNames());

TEST_F(LevelUpFeatureTest, ThePlainClaimAppearsTwoAndAHalfSecondsAfterThePopupHasOpened) {
  OpenPopup();
  EXPECT_FALSE(Shown(kPlainClaim));
  StepSeconds(LevelUpPopup::kPlainClaimDelaySeconds - 0.1);
  EXPECT_FALSE(Shown(kPlainClaim));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(kPlainClaim));
  EXPECT_TRUE(Shown(kAdvertClaim)) << "the advert's button was there all along";
}

TEST_F(LevelUpFeatureTest, WithNoAdvertTheNoticeShowsAndThePopupStaysOpen) {
  ads->available = false;
  OpenPopup();
  Press(kAdvertClaim);
  Settle();
  EXPECT_TRUE(Shown(featuretest::kMessageBox));
  EXPECT_TRUE(Shown(kPopup));
  EXPECT_EQ(ads->requests, 1) << "and one is asked for";
  EXPECT_EQ(levels().currentLevel(), 1);
}

TEST_F(LevelUpFeatureTest, AnAdvertRewardAfterThePopupHasGoneStillPays) {
  // Holds the reward back until the test hands it over through OnRewardReceived.
  ads->rewardAtOnce = false;
  OpenPopup();
  Press(kAdvertClaim);
  ASSERT_EQ(ads->shown, 1);
  factory->TakeBackKey();
  Settle();
  ASSERT_FALSE(Shown(kPopup));
  ads->OnRewardReceived(0);
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 9000));
  EXPECT_EQ(DataManager::GetInt("user_level"), 2);
}

TEST_F(LevelUpFeatureTest, APlainClaimThenALateAdvertRewardPaysOnce) {
  ads->rewardAtOnce = false;
  OpenPopup();
  Press(kAdvertClaim);
  StepSeconds(LevelUpPopup::kPlainClaimDelaySeconds);
  Press(kPlainClaim);
  ads->OnRewardReceived(0);
  // Paying both claims would give 3000 + 9000 = 12000 cells and raise the level twice.
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 3000));
  EXPECT_EQ(levels().currentLevel(), 2);
}

}  // namespace
