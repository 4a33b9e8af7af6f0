#pragma once
// A rewarded-video SDK that works on this machine. After Init it "loads" a
// video (loadSeconds); the video is available with the chance `fill`. A shown
// video is a full-screen overlay (the window draws it) that runs for
// videoSeconds and then ends, rewards and closes by itself; the player may
// Close() it before, and then gets no reward. With the chance `failRate` a
// loaded video fails to show. After every show the next video loads.

#include <cstdint>
#include <random>
#include <string>

#include "platform/sdk/ad_mediation.h"

namespace platform {

struct AdStandInOptions {
  double fill = 1;           // 0 to 1
  double videoSeconds = 5;
  double failRate = 0;       // 0 to 1
  double loadSeconds = 1;
  std::uint32_t seed = 1;    // of the fill and failure draws, so a run repeats
};

class AdMediationStandIn final : public AdMediationSdk {
 public:
  explicit AdMediationStandIn(AdStandInOptions options = {});

  void Init(const std::string& appKey) override;
  bool IsInitialized() const override { return state_ != State::Uninitialized; }
  void SetConsent(bool consent) override { consent_ = consent; }
  void SetAdaptersDebug(bool enabled) override { adaptersDebug_ = enabled; }
  void ValidateIntegration() override;
  bool IsRewardedVideoAvailable() const override { return state_ == State::Ready; }
  void ShowRewardedVideo(const std::string& placementName = "") override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void Update(double unscaledDeltaSeconds) override;

  // The overlay while a video shows.
  bool IsShowing() const { return state_ == State::Showing; }
  double ShownSeconds() const { return IsShowing() ? elapsed_ : 0; }
  const AdStandInOptions& Options() const { return options_; }
  // The player taps the advert.
  void Click();
  // The player closes the overlay; before the video's end there is no reward.
  void Close();

  bool Consent() const { return consent_; }
  bool AdaptersDebug() const { return adaptersDebug_; }
  bool Paused() const { return paused_; }

 private:
  enum class State { Uninitialized, Loading, Ready, Showing };

  bool Draw(double chance);
  void StartLoading();
  void EndShow(bool rewarded);

  AdStandInOptions options_;
  std::mt19937 random_;
  State state_ = State::Uninitialized;
  double elapsed_ = 0;  // of the load or of the video
  Placement placement_;
  bool consent_ = false;
  bool adaptersDebug_ = false;
  bool paused_ = false;
};

}  // namespace platform
