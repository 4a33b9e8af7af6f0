#pragma once
// The ad-mediation SDK as the game sees it: initialise with the app's key,
// consent, rewarded-video availability, show, and the rewarded-video events.
// Events reach listeners on the main thread, from the SDK's calls and from
// Update(), which the frame loop calls with the unscaled frame time.

#include <string>
#include <vector>

namespace platform {

struct Placement {
  std::string name = "default";
  std::string rewardName = "reward";
  int rewardAmount = 1;
};

// Subscribed while the listener's owner is enabled; it removes itself before
// it goes away.
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoOpened() {}
  virtual void OnRewardedVideoClicked(const Placement&) {}
  virtual void OnRewardedVideoClosed() {}
  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedVideoStarted() {}
  virtual void OnRewardedVideoEnded() {}
  virtual void OnRewardedVideoRewarded(const Placement&) {}
  virtual void OnRewardedVideoShowFailed(const std::string& /*error*/) {}
  virtual void OnRewardedVideoRewardedDemandOnly(const std::string& /*instanceId*/) {}
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  virtual void Init(const std::string& appKey) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void ValidateIntegration() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // An empty name shows the default placement.
  virtual void ShowRewardedVideo(const std::string& placementName = "") = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void Update(double unscaledDeltaSeconds) = 0;

  void AddListener(RewardedVideoListener* listener);
  void RemoveListener(RewardedVideoListener* listener);

 protected:
  // Calls every listener subscribed now; one removed by an earlier handler is skipped.
  template <class Call>
  void Notify(Call call) {
    const std::vector<RewardedVideoListener*> snapshot = listeners_;
    for (RewardedVideoListener* listener : snapshot)
      if (IsSubscribed(listener)) call(*listener);
  }

 private:
  bool IsSubscribed(const RewardedVideoListener* listener) const;
  std::vector<RewardedVideoListener*> listeners_;
};

}  // namespace platform
