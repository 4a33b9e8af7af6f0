#pragma once
// The rewarded-advert manager every feature goes through. Exactly one lives
// in the scene: MediationAdManager over the ad-mediation SDK, or
// DummyAdsIntegration, which pays every reward at once (see
// ads_manager_factory.h for how the deployment setting picks one).
//
// The calling contract of a feature:
//   if (!AdsManager::instance->HasRewardAdAvailable()) {
//     show the no-advert message; RequestRewardAd(); report false;
//   } else {
//     onRewardDone = handler;   // replaces whatever was pending
//     DisplayRewardAd();
//   }
// The reward reaches the handler pending at that moment, that is the last
// requester's; the handler grants and clears onRewardDone. A video closed
// without a reward calls nothing and leaves the handler pending until the
// next feature replaces it. WatchRewardAd() does both branches but the
// message.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Audio;
}

class AdsManager : public platform::Component {
 public:
  // The single live manager of the run; reads empty before one exists and
  // once it is gone.
  static platform::Ref<AdsManager>& instance();

  // The one pending reward hand-off, set by the feature that asks for a video.
  std::function<void(int)> onRewardDone;
  // Raised when a video closes, rewarded or not.
  std::function<void()> rewardVideoClosed;
  bool initDone = false;

  virtual bool IsInitialized() { return initDone; }
  // Once, from the start-up routine of the loading scene.
  virtual void Init() { initDone = true; }
  virtual bool HasRewardAdAvailable() = 0;
  virtual void DisplayRewardAd() {}
  // Asks for a video to be prepared.
  virtual void RequestRewardAd() {}
  virtual void OnRVClosed();
  virtual void OnRewardReceived(int x);
  // Game audio on (global volume 1) or silent (0).
  virtual void SetAudioOn(bool on);

  template <class T>
  static T* GetInstance() {
    return dynamic_cast<T*>(instance().get());
  }

  // The contract above: when a video is ready, `onReward` becomes the pending
  // handler (cleared just before it runs, so it may ask for another video)
  // and the video shows; true. Otherwise a video is requested and false: the
  // caller shows its no-advert message.
  bool WatchRewardAd(std::function<void(int)> onReward);

  const std::string& className() const { return className_; }

 protected:
  // audio may be null (no global volume to switch).
  AdsManager(std::string_view className, platform::Audio* audio);

  void Awake() override;
  // True for the live manager, false for a duplicate about to go.
  bool IsLiveInstance() const { return instance() == this; }

 private:
  std::string className_;
  platform::Audio* audio_;
};
