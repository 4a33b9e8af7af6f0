/*
 * Simulates rewarded videos with a state machine that Update drives by elapsed time. Loading leads
 * to Ready, ShowRewardedVideo turns Ready into Showing, and the end of a show or a failed one goes
 * back to Loading. Loading and Showing share the one elapsed_ counter, which restarts when either
 * begins. Listeners learn of changes through Notify, after state_ has been set. Time stands still
 * until Init has accepted a key, and while the app is paused.
 */
#include "platform/sdk/ad_mediation_stand_in.h"

#include "platform/log/log.h"
#include "platform/sdk/ad_app_key.h"

namespace platform {
namespace {

constexpr const char* kModule = "ADS";

}  // namespace

AdMediationStandIn::AdMediationStandIn(AdStandInOptions options) : options_(options), random_(options.seed) {}

void AdMediationStandIn::Init(const std::string& appKey) {
  if (IsInitialized()) {
    Log::Warning(kModule, "the ad-mediation stand-in is already initialised");
    return;
  }
  // The key itself is a secret and stays out of the log.
  if (!IsAdAppKey(appKey)) {
    Log::Error(kModule, appKey.empty() ? "no advert SDK key is set (adSdkKey); rewarded videos stay unavailable"
                                       : "the advert SDK key is not 8 hexadecimal digits; rewarded videos stay unavailable");
    return;
  }
  Log::Info(kModule, "ad-mediation stand-in initialised");
  // Leaving Uninitialized is what makes IsInitialized() true, so after a rejected key Init can be
  // called again.
  StartLoading();
}

void AdMediationStandIn::ValidateIntegration() {
  Log::Info(kModule, "integration check: stand-in, no adapters");
}

bool AdMediationStandIn::Draw(double chance) {
  // The draw lies in [0, 1), so with the strict comparison a chance of 0 never succeeds and a
  // chance of 1 does every time.
  return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void AdMediationStandIn::StartLoading() {
  state_ = State::Loading;
  elapsed_ = 0;
}

void AdMediationStandIn::ShowRewardedVideo(const std::string& placementName) {
  if (state_ != State::Ready) {
    const std::string error = IsShowing() ? "a video is already showing" : "no video is available";
    Notify([&](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed(error); });
    return;
  }
  // Starting from a fresh Placement keeps a show without a name from inheriting the name of the
  // previous one.
  placement_ = Placement{};
  if (!placementName.empty()) placement_.name = placementName;
  if (Draw(options_.failRate)) {
    // The state changes before the callbacks, so a listener that asks IsRewardedVideoAvailable()
    // already gets false.
    StartLoading();
    Notify([](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed("the video failed to play"); });
    Notify([](RewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(false); });
    return;
  }
  state_ = State::Showing;
  elapsed_ = 0;
  Notify([](RewardedVideoListener& l) { l.OnRewardedVideoOpened(); });
  Notify([](RewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(false); });
  Notify([](RewardedVideoListener& l) { l.OnRewardedVideoStarted(); });
}

void AdMediationStandIn::Update(double unscaledDeltaSeconds) {
  if (paused_ || unscaledDeltaSeconds <= 0) return;
  switch (state_) {
    case State::Loading:
      elapsed_ += unscaledDeltaSeconds;
      if (elapsed_ < options_.loadSeconds) return;
      if (!Draw(options_.fill)) {
        // The counter restarts from zero, so the next draw comes a full loadSeconds later; with
        // fill 0 this goes on for good.
        StartLoading();  // no fill this time: try again
        return;
      }
      state_ = State::Ready;
      Notify([](RewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
      return;
    case State::Showing:
      elapsed_ += unscaledDeltaSeconds;
      if (elapsed_ >= options_.videoSeconds) EndShow(true);
      return;
    case State::Uninitialized:
    case State::Ready:
      return;
  }
}

void AdMediationStandIn::Click() {
  if (IsShowing()) Notify([&](RewardedVideoListener& l) { l.OnRewardedVideoClicked(placement_); });
}

void AdMediationStandIn::Close() {
  if (IsShowing()) EndShow(false);
}

void AdMediationStandIn::EndShow(bool rewarded) {
  const Placement placement = placement_;
  // Leaving Showing first means that a listener calling Close() or Click() from these callbacks
  // does nothing, so one show cannot end twice.
  StartLoading();
  if (rewarded) {
    Notify([](RewardedVideoListener& l) { l.OnRewardedVideoEnded(); });
    Notify([&](RewardedVideoListener& l) { l.OnRewardedVideoRewarded(placement); });
  }
  Notify([](RewardedVideoListener& l) { l.OnRewardedVideoClosed(); });
}

}  // namespace platform
