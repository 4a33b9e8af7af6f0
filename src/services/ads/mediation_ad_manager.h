#pragma once
// The advert manager over the ad-mediation SDK. It listens to the SDK's
// rewarded-video events while enabled, silences game audio while a video
// shows, hands the reward on to the pending handler and tells the SDK when
// the app goes to the background and returns.
//
// The SDK and the audio belong to the app and outlive the scene. The SDK's
// Update is the app's to call from the frame loop's service step.

#include <string>

#include "platform/sdk/ad_mediation.h"
#include "services/ads/ads_manager.h"

class MediationAdManager final : public AdsManager, private platform::RewardedVideoListener {
 public:
  // appKey: the application key issued by the mediation service (a secret,
  // never logged).
  MediationAdManager(platform::AdMediationSdk& sdk, std::string appKey, platform::Audio* audio = nullptr);

  void Init() override;
  bool HasRewardAdAvailable() override;
  void DisplayRewardAd() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewardedVideoOpened() override;
  void OnRewardedVideoClicked(const platform::Placement& placement) override;
  void OnRewardedVideoClosed() override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoStarted() override;
  void OnRewardedVideoEnded() override;
  void OnRewardedVideoRewarded(const platform::Placement& placement) override;
  void OnRewardedVideoShowFailed(const std::string& error) override;
  void OnRewardedVideoRewardedDemandOnly(const std::string& instanceId) override;

  platform::AdMediationSdk& sdk_;
  std::string appKey_;
  bool subscribed_ = false;
};
