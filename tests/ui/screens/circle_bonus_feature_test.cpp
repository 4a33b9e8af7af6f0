/*
 * Plays the speed bonus cycle in game time: a wait, the bubble, a tap or a miss, the popup, then
 * an advert or a decline that starts the next wait. StartBubble begins the cycle and
 * TapFirstBubble carries it to the open popup. The tests find objects by canvas path and measure
 * waits with SecondsUntilShown, next to the wait and bonus time held by the game's bonus system.
 */
#include "ui/screens/circle_bonus_feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/screens/circle_bonus_components.h"
#include "ui/screens/gameplay_feature_kit.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kBubble = "Canvas/BonusBubble/Bubble";
constexpr const char* kBubbleButton = "Canvas/BonusBubble/Bubble/Body";
constexpr const char* kPopup = "Canvas/Popups/SpeedBonusPopup/Root/Panel";
constexpr const char* kDecline = "Canvas/Popups/SpeedBonusPopup/Root/Panel/Decline";
constexpr const char* kAdvert = "Canvas/Popups/SpeedBonusPopup/Root/Panel/Advert";

class CircleBonusFeatureTest : public featuretest::GameplayFeatureTest {
 protected:
  // The bubble on screen, started as the gameplay screen starts it.
  CircleBonusComponents& StartBubble() {
    Start();
    CircleBonusComponents& bubble = Place<CircleBonusComponents>(ui::BonusBubbleTemplate(ui::Theme::Blue()));
    StartCircleBonusSystemIfEnableInConfig(bubble);
    return bubble;
  }
  // Game seconds, frame by frame, until the bubble is shown (or hidden).
  double SecondsUntilShown(bool shown = true) {
    const double start = engine().time().time;
    // The limit is 200 seconds of frames, well past the longest wait measured here, 90 seconds. If
    // the bubble never changes, the elapsed time is still returned and the caller's time check
    // fails.
    StepUntil([&] { return Shown(kBubble) == shown; }, 200 * 60);
    return engine().time().time - start;
  }
  // The bubble of the first wait, tapped: the popup open.
  void TapFirstBubble() {
    StartBubble();
    SecondsUntilShown();
    Press(kBubbleButton);
    Settle();
  }
  float storedWait() { return game().circleBonusSystem->bonusesAdditionalFrequency(); }
  float bonusTime() { return game().circleBonusSystem->m_bonusTime(); }
};

TEST_F(CircleBonusFeatureTest, EachMissedBubbleMakesTheNextWaitThirtySecondsLonger) {
  StartAnalytics();
  CircleBonusComponents& bubble = StartBubble();
  // Each pass ends when the bubble hides, so the next pass measures its wait from there. The
  // stored wait has already grown by then: 30, then 60, then 90.
  for (const float wait : {30.0F, 60.0F, 90.0F}) {
    EXPECT_FLOAT_EQ(storedWait(), wait);
    EXPECT_NEAR(SecondsUntilShown(), wait, kFrame);
    EXPECT_EQ(bubble.bonusText->text, "SPEED BONUS");
    StepSeconds(5);
    EXPECT_NEAR(bubble.fillUpImage->fillAmount, 0.5F, 0.01F) << "the ring empties over 10 s";
    EXPECT_NEAR(5 + SecondsUntilShown(false), 10, 2 * kFrame) << "missed";
  }
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "a:bonus_spawn bonus=speed"), 3);
}

TEST_F(CircleBonusFeatureTest, TwoAdvertsInARowAddTwentySecondsOfDoubleProduction) {
  StartAnalytics();
  TapFirstBubble();
  EXPECT_FALSE(Shown(kBubble));
  EXPECT_EQ(TextAt(std::string(kPopup) + "/Bonus"), "1.1x");
  Press(kAdvert);
  Settle();
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_FLOAT_EQ(bonusTime(), 10);
  EXPECT_EQ(TextAt(std::string(featuretest::kMessageBox) + "/Panel/Message"), "Speed x1.1 for 10 seconds!");
  Press(std::string(featuretest::kMessageBox) + "/Panel/Ok");

  // The 60-second wait began at the reward, so the time stepped since then is already spent,
  // leaving about 59.47 seconds.
  EXPECT_NEAR(SecondsUntilShown(), 60 - 2 * kFrame - 0.5, 2 * kFrame) << "from the reward on";
  Press(kBubbleButton);
  Settle();
  Press(kAdvert);
  Settle();
  // Nearly a minute has passed since the first reward, so these 20 seconds are not 10 still left
  // over plus 10 new ones.
  EXPECT_FLOAT_EQ(bonusTime(), 20);
  EXPECT_FLOAT_EQ(game().ProductionFactor(), 2);
  EXPECT_FLOAT_EQ(storedWait(), 90);
  for (const char* event : {"a:bonus_click bonus=speed", "a:ad_rewarded_shown placement=bonus_speed"}) {
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), event), 2) << event;
  }
}

TEST_F(CircleBonusFeatureTest, WithNoAdvertThePopupStaysOpenAndDecliningStartsTheNextWait) {
  ads->available = false;
  TapFirstBubble();
  // Twice the 60-second wait due next, so a wait running behind the popup would have shown the
  // bubble.
  StepSeconds(120);
  EXPECT_FALSE(Shown(kBubble)) << "no wait runs while the popup is open";
  Press(kAdvert);
  Settle();
  EXPECT_TRUE(Shown(featuretest::kMessageBox));
  EXPECT_TRUE(Shown(kPopup));
  Press(std::string(featuretest::kMessageBox) + "/Panel/Ok");
  Settle();
  Press(kDecline);
  EXPECT_FLOAT_EQ(bonusTime(), 0);
  EXPECT_NEAR(SecondsUntilShown(), 60, 2 * kFrame) << "from the decline on";
  EXPECT_FALSE(Shown(kPopup));
}

TEST_F(CircleBonusFeatureTest, AnAdvertRewardAfterADeclinePaysNothing) {
  ads->rewardAtOnce = false;
  TapFirstBubble();
  Press(kAdvert);
  Press(kDecline);
  // The reward arrives by hand, after the decline has ended the offer.
  ads->OnRewardReceived(0);
  EXPECT_FLOAT_EQ(bonusTime(), 0);
  // The decline took the wait from 30 to 60; a second lengthening would make it 90.
  EXPECT_FLOAT_EQ(storedWait(), 60) << "lengthened once";
}

TEST_F(CircleBonusFeatureTest, SwitchedOffTheBubbleNeverShows) {
  config->bonusSystemConfig.eanble = false;
  StartBubble();
  // Four times the first wait of 30 seconds.
  StepSeconds(120);
  EXPECT_FALSE(Shown(kBubble));
}

}  // namespace
