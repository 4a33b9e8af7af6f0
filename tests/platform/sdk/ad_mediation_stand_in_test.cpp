/*
 * Drives a simulated rewarded-video SDK through its life by hand-stepped frames and checks the
 * exact order of the events its listener hears. The fixture builds the SDK, registers a recorder
 * and only then initialises it, so the first load is heard too. Each test moves time with Frames,
 * acts as the player or the system would, and takes the recorded words in batches. Chance is
 * removed by setting the fill and failure rates to 0 or 1.
 */
#include "platform/sdk/ad_mediation_stand_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace platform {
namespace {

constexpr const char* kKey = "0a1b2c3d";

// Writes every event it hears as one word.
struct Recorder : RewardedVideoListener {
  std::vector<std::string> events;
  void OnRewardedVideoOpened() override { events.push_back("opened"); }
  void OnRewardedVideoClicked(const Placement& p) override { events.push_back("clicked:" + p.name); }
  void OnRewardedVideoClosed() override { events.push_back("closed"); }
  void OnRewardedVideoAvailabilityChanged(bool available) override {
    events.push_back(available ? "available" : "unavailable");
  }
  void OnRewardedVideoStarted() override { events.push_back("started"); }
  void OnRewardedVideoEnded() override { events.push_back("ended"); }
  void OnRewardedVideoRewarded(const Placement& p) override { events.push_back("rewarded:" + p.name); }
  void OnRewardedVideoShowFailed(const std::string& error) override { events.push_back("failed:" + error); }
  // Hands over the events so far and leaves the list empty, so each check sees just what happened
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class AdStandInTest : public ::testing::Test {
 protected:
  // A second call in one test replaces the SDK but keeps the recorder, so events of the earlier
  // run stay in it until taken.
  void Start(AdStandInOptions options) {
    ads_ = std::make_unique<AdMediationStandIn>(options);
    ads_->AddListener(&recorder_);
    ads_->Init(kKey);
  }
  // Steps frames of 0.1 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ads_->Update(0.1);
  }

  testsupport::LogCapture log_;
  // Declared before ads_ and so destroyed after it: the SDK holds a pointer to this listener.
  Recorder recorder_;
  std::unique_ptr<AdMediationStandIn> ads_;
};

TEST_F(AdStandInTest, AWatchedVideoRewardsItsPlacementAndTheNextOneLoads) {
  Start({.fill = 1, .videoSeconds = 2, .failRate = 0, .loadSeconds = 1});
  EXPECT_TRUE(ads_->IsInitialized());
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  // Eleven frames make 1.1 s against a load of 1 s. The spare frame keeps the rounding of summed
  // 0.1 steps from deciding the result.
  Frames(11);
  EXPECT_TRUE(ads_->IsRewardedVideoAvailable());
  EXPECT_EQ(recorder_.Take(), Events{"available"});

  ads_->ShowRewardedVideo("level_up");
  EXPECT_TRUE(ads_->IsShowing());
  // Showing uses up the loaded video, so "unavailable" arrives between the opening and the start.
  EXPECT_EQ(recorder_.Take(), (Events{"opened", "unavailable", "started"}));
  Frames(15);
  ads_->Click();
  EXPECT_EQ(recorder_.Take(), Events{"clicked:level_up"});
  // With the 15 frames before the click this makes 2.1 s, just past the 2 s video.
  Frames(6);
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_EQ(recorder_.Take(), (Events{"ended", "rewarded:level_up", "closed"}));

  Frames(11);
  EXPECT_EQ(recorder_.Take(), Events{"available"});
}

TEST_F(AdStandInTest, ClosingTheOverlayBeforeTheEndGivesNoReward) {
  Start({.fill = 1, .videoSeconds = 5, .failRate = 0, .loadSeconds = 0});
  // Even with a load time of 0 a frame is stepped first, since loading is driven by Update.
  Frames(1);
  ads_->ShowRewardedVideo();
  Frames(30);
  recorder_.Take();
  ads_->Close();
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_EQ(recorder_.Take(), Events{"closed"});
  // Six seconds outlast the whole 5 s video, so a clock still running after Close would show up
  // here as "ended" or "rewarded".
  Frames(60);
  EXPECT_EQ(recorder_.Take(), Events{"available"});
}

TEST_F(AdStandInTest, NoFillOrAFailureShowsNoVideo) {
  Start({.fill = 0, .videoSeconds = 1, .failRate = 0, .loadSeconds = 0.5});
  Frames(100);
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  ads_->ShowRewardedVideo();
  // This is the sole event after 10 s without fill: a load that finds nothing is not reported to
  // listeners.
  EXPECT_EQ(recorder_.Take(), Events{"failed:no video is available"});

  Start({.fill = 1, .videoSeconds = 1, .failRate = 1, .loadSeconds = 0});
  Frames(1);
  recorder_.Take();
  ads_->ShowRewardedVideo();
  EXPECT_FALSE(ads_->IsShowing());
  // A failed showing still uses up the video, hence "unavailable" after the failure and no
  // "opened" before it.
  EXPECT_EQ(recorder_.Take(), (Events{"failed:the video failed to play", "unavailable"}));
}

TEST_F(AdStandInTest, APausedAppStopsTheVideoClock) {
  Start({.fill = 1, .videoSeconds = 1, .failRate = 0, .loadSeconds = 0});
  Frames(1);
  ads_->ShowRewardedVideo();
  ads_->OnApplicationPause(true);
  // Five seconds pass for a 1 s video; it can still be showing only if paused frames do not count.
  Frames(50);
  EXPECT_TRUE(ads_->IsShowing());
  ads_->OnApplicationPause(false);
  Frames(11);
  EXPECT_FALSE(ads_->IsShowing());
}

TEST_F(AdStandInTest, AMalformedKeyLeavesTheSdkUninitialisedWithoutLoggingTheKey) {
  // Besides the empty key these are one digit short, one with a letter outside hexadecimal, and
  // one digit too long.
  for (const std::string key : {"", "0a1b2c3", "0a1b2c3g", "0a1b2c3d4"}) {
    AdMediationStandIn ads;
    ads.Init(key);
    ads.Update(10);
    EXPECT_FALSE(ads.IsInitialized()) << key;
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << key;
  }
  EXPECT_TRUE(log_.Has(LogLevel::Error, "no advert SDK key is set"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "not 8 hexadecimal digits"));
  // The seven characters are the shared start of the non-empty keys, so one search covers them.
  EXPECT_FALSE(log_.Contains("0a1b2c3"));
}

// Removes another listener from inside its handler, as a screen that closes
// on a reward does.
struct Remover : RewardedVideoListener {
  // Both pointers must be set before the first event, as the handler uses sdk without a check.
  AdMediationSdk* sdk = nullptr;
  RewardedVideoListener* other = nullptr;
  void OnRewardedVideoOpened() override { sdk->RemoveListener(other); }
};

TEST_F(AdStandInTest, AListenerRemovedDuringAnEventHearsNoMore) {
  Start({.fill = 1, .videoSeconds = 1, .failRate = 0, .loadSeconds = 0});
  Frames(1);
  Remover remover;
  remover.sdk = ads_.get();
  remover.other = &recorder_;
  // The recorder is taken out and added again behind the remover, so that the remover hears
  // "opened" first and the recorder is removed while that same event is still going round.
  ads_->RemoveListener(&recorder_);
  ads_->AddListener(&remover);
  ads_->AddListener(&recorder_);
  recorder_.Take();
  ads_->ShowRewardedVideo();
  Frames(20);
  EXPECT_TRUE(recorder_.Take().empty());
}

}  // namespace
}  // namespace platform
