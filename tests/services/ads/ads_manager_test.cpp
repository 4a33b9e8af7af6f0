#include "services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "platform/settings/settings.h"
#include "services/ads/ads_manager_factory.h"
#include "services/ads/dummy_ads_integration.h"
#include "services/ads/mediation_ad_manager.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"

namespace {

constexpr double kVideoSeconds = 2;

// The advert manager of the setting, over the stand-in SDK polled by the
// frame loop as the app does it.
class AdsTest : public testsupport::EngineTest {
 protected:
  AdsManager& Create(const std::string& kind) {
    settings.adManager = kind;
    settings.adSdkKey = "0a1b2c3d";
    engine().AddService("ads", [this](const platform::Time& time) { sdk.Update(time.unscaledDeltaTime); });
    AdsManager& manager = AddAdsManager(platform::GameObject::Create("Ads"), settings, sdk, &audio);
    manager.Init();
    return manager;
  }
  // A feature following the calling contract: it asks, and counts what it is paid.
  void Ask(AdsManager& ads, int& paid) {
    ASSERT_TRUE(ads.HasRewardAdAvailable());
    // The handler counts before it clears itself, since assigning onRewardDone may destroy the
    // closure that is running.
    ads.onRewardDone = [&ads, &paid](int) {
      ++paid;
      ads.onRewardDone = nullptr;
    };
    ads.DisplayRewardAd();
  }
  void WaitForVideo() {
    // The limit of 300 makes a video that never loads fail the test instead of hanging it.
    ASSERT_TRUE(StepUntil([&] { return sdk.IsRewardedVideoAvailable(); }, 300));
  }

  platform::Settings settings;
  platform::AdMediationStandIn sdk{{.fill = 1, .videoSeconds = kVideoSeconds, .failRate = 0, .loadSeconds = 1}};
  platform::SilentAudio audio;
};

struct ManagerCase {
  std::string kind;
  friend std::ostream& operator<<(std::ostream& out, const ManagerCase& c) { return out << c.kind; }
};

class AdsContractTest : public AdsTest, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(AdsContractTest, TheRewardGoesToTheLastRequesterOnly) {
  AdsManager& ads = Create(GetParam().kind);
  if (GetParam().kind == "mediation") WaitForVideo();
  int first = 0;
  int second = 0;
  ads.onRewardDone = [&](int) { ++first; };
  ads.onRewardDone = [&](int) { ++second; };  // the next feature replaces the handler
  ads.DisplayRewardAd();
  // Steps 2.5 s, past the end of the 2 s video, so the reward is due before the checks.
  StepSeconds(kVideoSeconds + 0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_P(AdsContractTest, WatchRewardAdPaysOnceAndClearsTheHandler) {
  AdsManager& ads = Create(GetParam().kind);
  if (GetParam().kind == "mediation") WaitForVideo();
  std::vector<int> paid;
  ASSERT_TRUE(ads.WatchRewardAd([&](int x) { paid.push_back(x); }));
  StepSeconds(kVideoSeconds + 0.5);
  EXPECT_EQ(paid, std::vector<int>{0});
  EXPECT_FALSE(ads.onRewardDone);
  ads.OnRewardReceived(0);  // a stray reward finds no one
  EXPECT_EQ(paid.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Managers, AdsContractTest, ::testing::Values(ManagerCase{"mediation"}, ManagerCase{"dummy"}),
                         [](const auto& info) { return info.param.kind; });

TEST_F(AdsTest, TheSettingPicksTheManager) {
  Create("mediation");
  // GetInstance gives null when the live manager is of another type, so the pair shows which one
  // was built.
  EXPECT_NE(AdsManager::GetInstance<MediationAdManager>(), nullptr);
  EXPECT_EQ(AdsManager::GetInstance<DummyAdsIntegration>(), nullptr);
}

TEST_F(AdsTest, TheDummyPaysAtOnceOnThePress) {
  AdsManager& ads = Create("dummy");
  ASSERT_NE(dynamic_cast<DummyAdsIntegration*>(&ads), nullptr);
  int paid = 0;
  Ask(ads, paid);
  EXPECT_EQ(paid, 1) << "no frame has passed";
}

TEST_F(AdsTest, AVideoClosedBeforeItsEndGrantsNothingAndTurnsTheAudioBackOn) {
  AdsManager& ads = Create("mediation");
  int closed = 0;
  ads.rewardVideoClosed = [&] { ++closed; };
  WaitForVideo();
  int paid = 0;
  Ask(ads, paid);
  StepFrame();
  EXPECT_TRUE(sdk.IsShowing());
  EXPECT_EQ(audio.GlobalVolume(), 0.0F) << "game audio is silent while the video shows";

  sdk.Close();
  // Runs past the moment the video would have ended, so a late reward would be caught too.
  StepSeconds(kVideoSeconds + 0.5);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(audio.GlobalVolume(), 1.0F);
  EXPECT_TRUE(ads.onRewardDone) << "the handler waits until the next feature replaces it";
}

TEST_F(AdsTest, AWatchedVideoPaysThenClosesWithTheAudioOn) {
  AdsManager& ads = Create("mediation");
  std::vector<std::string> order;
  ads.rewardVideoClosed = [&] { order.push_back("closed"); };
  WaitForVideo();
  ads.onRewardDone = [&](int) { order.push_back("paid"); };
  ads.DisplayRewardAd();
  StepSeconds(kVideoSeconds + 0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"paid", "closed"}));
  EXPECT_EQ(audio.GlobalVolume(), 1.0F);
}

TEST_F(AdsTest, WithoutAVideoNothingShowsAndAVideoIsAskedFor) {
  // Nothing polls the SDK here, unlike after Create, so the load cannot finish and the manager has
  // no video to show.
  sdk.Init("0a1b2c3d");  // loading, not yet available
  MediationAdManager& ads = platform::GameObject::Create("Ads").AddComponent<MediationAdManager>(sdk, "0a1b2c3d");
  int paid = 0;
  EXPECT_FALSE(ads.WatchRewardAd([&](int) { ++paid; }));
  // A refused request must leave no handler behind, or a later video would pay for it.
  EXPECT_FALSE(ads.onRewardDone);
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, InitGrantsConsentAndSilencesTheAdaptersLog) {
  Create("mediation");
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(sdk.Consent());
  EXPECT_FALSE(sdk.AdaptersDebug());
}

TEST_F(AdsTest, TheSdkHearsWhenTheAppLeavesAndReturns) {
  Create("mediation");
  engine().Post(platform::AppEvent::Background);
  // Posted events are handled in the next frame, so a step comes before each check.
  StepFrame();
  EXPECT_TRUE(sdk.Paused());
  engine().Post(platform::AppEvent::Foreground);
  StepFrame();
  EXPECT_FALSE(sdk.Paused());
}

TEST_F(AdsTest, ASecondManagerRemovesItsObject) {
  testsupport::LogCapture log;
  AdsManager& first = Create("mediation");
  platform::GameObject& other = platform::GameObject::Create("OtherAds");
  // The newcomer gives way and the first manager stays the instance. The second object goes with
  // the next frame, hence the step before the scene is searched.
  other.AddComponent<MediationAdManager>(sdk, "0a1b2c3d", &audio);
  EXPECT_TRUE(log.Contains("Duplicate instance removed for : MediationAdManager"));
  EXPECT_EQ(AdsManager::instance(), &first);
  StepFrame();
  EXPECT_EQ(platform::GameObject::FindInScene("OtherAds"), nullptr);
}

TEST_F(AdsTest, TheInstanceEmptiesWhenItsObjectGoes) {
  AdsManager& ads = Create("dummy");
  platform::Destroy(ads.gameObject());
  StepFrame();
  EXPECT_FALSE(AdsManager::instance());
}

}  // namespace
