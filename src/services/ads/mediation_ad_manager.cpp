/*
 * Carries rewarded videos between the game and the ad-mediation SDK. A request goes down through
 * DisplayRewardAd, and the SDK answers through the listener callbacks, which switch the audio and
 * pass the reward or the closing on to the base class. Awake has to claim the live instance before
 * OnEnable runs, because OnEnable subscribes nothing but the live instance.
 */
#include "services/ads/mediation_ad_manager.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/log/my_debug.h"

using platform::MyDebug;

MediationAdManager::MediationAdManager(platform::AdMediationSdk& sdk, std::string appKey, platform::Audio* audio)
    : AdsManager("MediationAdManager", audio), sdk_(sdk), appKey_(std::move(appKey)) {}

void MediationAdManager::Awake() {
  AdsManager::Awake();
  // The base Awake has already marked a duplicate for destruction; hooking it up as well would
  // tell the SDK of one pause twice.
  if (!IsLiveInstance()) return;
  platform::Engine& engine = gameObject().world().engine();
  engine.onBackground.Add(this, [this] { sdk_.OnApplicationPause(true); });
  engine.onForeground.Add(this, [this] { sdk_.OnApplicationPause(false); });
}

void MediationAdManager::OnEnable() {
  // A duplicate goes at the end of this frame and must not hear the SDK meanwhile.
  if (subscribed_ || !IsLiveInstance()) return;
  sdk_.AddListener(this);
  subscribed_ = true;
}

void MediationAdManager::OnDisable() {
  if (!subscribed_) return;
  sdk_.RemoveListener(this);
  // Cleared so that a later OnEnable subscribes again.
  subscribed_ = false;
}

void MediationAdManager::Init() {
  initDone = true;
  sdk_.SetAdaptersDebug(false);
  sdk_.SetConsent(true);
  sdk_.ValidateIntegration();
  sdk_.Init(appKey_);
}

bool MediationAdManager::HasRewardAdAvailable() { return sdk_.IsRewardedVideoAvailable(); }

void MediationAdManager::DisplayRewardAd() { sdk_.ShowRewardedVideo(); }

void MediationAdManager::OnRewardedVideoOpened() {
  MyDebug::Log("MediationAdManager : rewarded video opened");
  SetAudioOn(false);
}

void MediationAdManager::OnRewardedVideoClosed() {
  MyDebug::Log("MediationAdManager : rewarded video closed");
  SetAudioOn(true);
  // Runs after the volume is back, so the rewardVideoClosed callback may change the audio without
  // being overridden here.
  OnRVClosed();
}

void MediationAdManager::OnRewardedVideoRewarded(const platform::Placement& placement) {
  MyDebug::Log("MediationAdManager : rewarded video rewarded, placement " + placement.name);
  // Handlers receive 0 whatever the placement, as they do from DummyAdsIntegration, so the
  // argument carries no amount.
  OnRewardReceived(0);
}

void MediationAdManager::OnRewardedVideoClicked(const platform::Placement& placement) {
  MyDebug::Log("MediationAdManager : rewarded video clicked, placement " + placement.name);
}

void MediationAdManager::OnRewardedVideoAvailabilityChanged(bool available) {
  MyDebug::Log(std::string("MediationAdManager : rewarded video available ") + (available ? "true" : "false"));
}

void MediationAdManager::OnRewardedVideoStarted() { MyDebug::Log("MediationAdManager : rewarded video started"); }

void MediationAdManager::OnRewardedVideoEnded() { MyDebug::Log("MediationAdManager : rewarded video ended"); }

void MediationAdManager::OnRewardedVideoShowFailed(const std::string& error) {
  MyDebug::LogWarning("MediationAdManager : rewarded video failed to show: " + error);
}

void MediationAdManager::OnRewardedVideoRewardedDemandOnly(const std::string& instanceId) {
  MyDebug::Log("MediationAdManager : demand-only rewarded video rewarded, instance " + instanceId);
}
