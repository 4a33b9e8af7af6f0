#include "services/ads/ads_manager.h"

#include <utility>

#include "platform/audio/audio.h"
#include "platform/engine/run_context.h"
#include "platform/log/my_debug.h"
#include "platform/scene/world.h"

using platform::MyDebug;

namespace {

struct LiveAdsManager {
  platform::Ref<AdsManager> instance;
};

}  // namespace

platform::Ref<AdsManager>& AdsManager::instance() { return platform::RunContext::Get<LiveAdsManager>().instance; }

AdsManager::AdsManager(std::string_view className, platform::Audio* audio) : className_(className), audio_(audio) {}

void AdsManager::Awake() {
  if (instance() && instance() != this) {
    MyDebug::Log("Duplicate instance removed for : " + className_);
    platform::Destroy(gameObject());
    return;
  }
  MyDebug::Log("AdsManager : " + className_);
  instance() = this;
}

void AdsManager::OnRVClosed() {
  if (!rewardVideoClosed) return;
  // A copy: the callback may replace itself while it runs.
  const std::function<void()> closed = rewardVideoClosed;
  closed();
}

void AdsManager::OnRewardReceived(int x) {
  if (!onRewardDone) return;
  // A copy: the handler clears onRewardDone while it runs, which would
  // otherwise destroy the very closure being executed.
  const std::function<void(int)> handler = onRewardDone;
  handler(x);
}

void AdsManager::SetAudioOn(bool on) {
  if (audio_ != nullptr) audio_->SetGlobalVolume(on ? 1.0F : 0.0F);
}

bool AdsManager::WatchRewardAd(std::function<void(int)> onReward) {
  if (!HasRewardAdAvailable()) {
    RequestRewardAd();
    return false;
  }
  onRewardDone = [this, reward = std::move(onReward)](int x) {
    const std::function<void(int)> grant = reward;  // outlives the reset below
    onRewardDone = nullptr;
    if (grant) grant(x);
  };
  DisplayRewardAd();
  return true;
}
