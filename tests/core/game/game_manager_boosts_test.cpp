/*
 * Drives a launched GameManager through rewarded adverts, button click feedback and background
 * music, then reads the outcome from the database, the audio sources and a few counters. The
 * advert tests create an advert manager as a scene component, and the game picks it up without
 * being handed it, so it has to exist before a video is asked for. That manager either pays at
 * once, merely counts requests, or runs over a simulated SDK that needs engine time to load and
 * play. A paid advert adds 160 to the 2x timer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "platform/audio/audio.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "services/ads/dummy_ads_integration.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/localization/localization_manager.h"
#include "support/game_world.h"

namespace {

// An advert manager the test controls: whether a video is ready, and how
// often one was asked for.
class CountingAds final : public AdsManager {
 public:
  CountingAds() : AdsManager("CountingAds", nullptr) {}
  bool available = false;
  int requests = 0;
  bool HasRewardAdAvailable() override { return available; }
  void RequestRewardAd() override { ++requests; }
};

class BoostsTest : public testsupport::GameWorldTest {
 protected:
  platform::SilentAudio audio;
  // Outlives the scene: the advert manager lets go of it as the engine goes.
  platform::AdMediationStandIn sdk{{.fill = 1, .videoSeconds = 2, .failRate = 0, .loadSeconds = 1}};
};

TEST_F(BoostsTest, EachAdvertAddsOneBoostToTheTimer) {
  GameManager& game = Launch();
  // This integration pays within the call itself, so the timer can be read without stepping the
  // engine.
  platform::GameObject::Create("Ads").AddComponent<DummyAdsIntegration>();
  StartAnalytics();
  game.WatchAdForIncreaseTimeFor2X();
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, 160);
  EXPECT_EQ(analytics, (std::vector<std::string>{"a:speed_2x", "a:speed_2x_using_ad",
                                                 "a:ad_rewarded_shown placement=speed_2x_using_ad"}));
  // A start value above zero tells adding from overwriting: 100 + 160 gives 260, while a plain
  // assignment would give 160 again.
  database().gameData.timerFor2xValue = 100;
  game.WatchAdForIncreaseTimeFor2X();
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, 260) << "boosts stack";
}

TEST_F(BoostsTest, WithoutAnAdvertThePlayerIsToldAtOnceAndOneIsRequested) {
  GameManager& game = Launch();
  CountingAds& ads = platform::GameObject::Create("Ads").AddComponent<CountingAds>();
  std::vector<std::string> seen;
  game.screens.showMessage = [&](const std::string& message) { seen.push_back(message); };

  // With no video ready, the first call brings the notice and then false to its callback. The
  // second call has no callback and brings the notice alone, hence three entries in this order and
  // one request per call.
  game.WatchAdOrDisplayNoAdPopup([&](bool rewarded) { seen.push_back(rewarded ? "true" : "false"); });
  game.WatchAdForIncreaseTimeFor2X();

  const std::string notice = LocalizationManager::AD_NOT_AVAILABLE();
  ASSERT_FALSE(notice.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{notice, "false", notice}));
  EXPECT_EQ(ads.requests, 2);
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, 0);
}

// The real mediation manager over the stand-in SDK, polled as the app does.
TEST_F(BoostsTest, AVideoClosedEarlyPaysNothingAndTheNextRequesterGetsTheReward) {
  GameManager& game = Launch();
  // The SDK is fed from the engine's frames, so its one second of loading and two seconds of video
  // pass only while the test steps.
  engine().AddService("ads", [&](const platform::Time& time) { sdk.Update(time.unscaledDeltaTime); });
  MediationAdManager& ads = platform::GameObject::Create("Ads").AddComponent<MediationAdManager>(sdk, "0a1b2c3d");
  ads.Init();
  ASSERT_TRUE(StepUntil([&] { return sdk.IsRewardedVideoAvailable(); }));

  std::vector<bool> results;
  game.WatchAdOrDisplayNoAdPopup([&](bool rewarded) { results.push_back(rewarded); });
  ASSERT_TRUE(sdk.IsShowing());
  // One second into a two-second video, so the close comes before the reward is earned.
  StepSeconds(1);
  sdk.Close();
  StepFrame();
  EXPECT_TRUE(results.empty()) << "closed without a reward";

  ASSERT_TRUE(StepUntil([&] { return sdk.IsRewardedVideoAvailable(); }));
  game.WatchAdForIncreaseTimeFor2X();  // replaces the pending handler
  // Longer than the two-second video, so it plays to its end. The timer goes from 0 to 160 and the
  // handler is empty once it has been paid.
  StepSeconds(2.5);
  EXPECT_TRUE(results.empty()) << "the reward went to the last requester only";
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, 160);
  EXPECT_FALSE(ads.onRewardDone);
}

TEST_F(BoostsTest, TheBackgroundLoopAsksForAnAdvertEveryTenSecondsWhileNoneIsReady) {
  GameManager& game = Launch();
  CountingAds& ads = platform::GameObject::Create("Ads").AddComponent<CountingAds>();
  // Started once and then carried by the stepped time: nothing at 9.9 seconds, one request by
  // 10.1, a second by 20.1. Once a video is ready, 30 more seconds add none.
  game.AdAvailabilityCheckLoop();
  StepSeconds(9.9);
  EXPECT_EQ(ads.requests, 0);
  StepSeconds(0.2);
  EXPECT_EQ(ads.requests, 1);
  StepSeconds(10);
  EXPECT_EQ(ads.requests, 2);
  ads.available = true;
  StepSeconds(30);
  EXPECT_EQ(ads.requests, 2);
}

// The defaults stand for every setting on and a device that can tick. The fields clicks and ticks
// are the expected results, so a case names only what differs from that.
struct FeedbackCase {
  std::string name;
  bool sound = true;
  bool haptic = true;
  bool deviceHaptics = true;
  bool clicks = true;
  int ticks = 1;
  friend std::ostream& operator<<(std::ostream& out, const FeedbackCase& c) { return out << c.name; }
};

class FeedbackTest : public BoostsTest, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackTest, ClickSoundAndHapticTickFollowTheSettings) {
  const FeedbackCase& c = GetParam();
  DataManagerExtension::SOUND(c.sound);
  DataManagerExtension::HAPTIC(c.haptic);
  deviceHasHaptics = c.deviceHaptics;
  GameManager& game = Launch();
  game.m_btnSound = audio.CreateSource();
  // The clip lasts 0.2 seconds and no time is stepped after the click, so a started sound is still
  // playing when it is checked.
  game.m_btnSound->SetClip({.path = "sounds/click.wav", .lengthSeconds = 0.2});
  game.PlayButtonClickSound();
  EXPECT_EQ(game.m_btnSound->IsPlaying(), c.clicks);
  EXPECT_EQ(hapticTicks, c.ticks);
}

// A tick needs both the setting and the device: the last case leaves the haptic setting on and
// still expects 0 ticks, while the sound plays as usual.
INSTANTIATE_TEST_SUITE_P(
    Settings, FeedbackTest,
    testing::Values(FeedbackCase{.name = "both"}, FeedbackCase{.name = "haptic_only", .sound = false, .clicks = false},
                    FeedbackCase{.name = "sound_only", .haptic = false, .ticks = 0},
                    FeedbackCase{.name = "device_without_haptics", .deviceHaptics = false, .ticks = 0}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return info.param.name; });

TEST_F(BoostsTest, BackgroundMusicFollowsItsSetting) {
  GameManager& game = Launch();
  game.m_bgSound = audio.CreateSource();
  // No music setting is written by the test before this call, so the source starts under the
  // default, which is on.
  game.UpdateBackgroundSound();
  EXPECT_TRUE(game.m_bgSound->IsPlaying());
  EXPECT_TRUE(game.m_bgSound->Loop());
  DataManagerExtension::MUSIC(false);
  game.UpdateBackgroundSound();
  EXPECT_FALSE(game.m_bgSound->IsPlaying());
}

}  // namespace
