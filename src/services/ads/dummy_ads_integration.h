#pragma once
// The advert manager where no ad-mediation SDK is present: a video is always
// "available" and showing it pays the reward at once.

#include "services/ads/ads_manager.h"

class DummyAdsIntegration final : public AdsManager {
 public:
  explicit DummyAdsIntegration(platform::Audio* audio = nullptr) : AdsManager("DummyAdsIntegration", audio) {}

  bool isLoaded = true;
  bool callback = true;  // kept with the manager's data; nothing reads it

  bool HasRewardAdAvailable() override { return isLoaded; }
  void DisplayRewardAd() override { OnRewardReceived(0); }
};
