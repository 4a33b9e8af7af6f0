// GameManager: the double-speed boost, the rewarded-advert glue shared by
// every feature, click feedback and the background music.

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_manager_extension.h"
#include "services/localization/localization_manager.h"

namespace {

// Turns finished rewarded adverts into time on the 2x timer or into a caller's callback. Both
// advert paths ask AdsManager to show a video and fall back to the same message when there is no
// manager or it refuses, while a coroutine keeps asking for a video in between. Clicks and music
// read the player's settings at the moment of the call, so a changed music setting is heard only
// once UpdateBackgroundSound runs again.
constexpr std::string_view kModule = "GAME";
constexpr double kAdvertCheckSeconds = 10;

}  // namespace

// The time is added inside the reward callback, so a video that is merely shown adds nothing.
void GameManager::WatchAdForIncreaseTimeFor2X() {
  AdsManager* ads = AdsManager::instance().get();
  const bool shown = ads != nullptr && ads->WatchRewardAd([this](int) {
    AddTimerFor2X();
    AnalyticsManager::LogCustomEvent("speed_2x_using_ad");
    AnalyticsManagerExtension::TriggerEventForRewardVideo("speed_2x_using_ad");
  });
  if (!shown) DisplayAdNotAvailablePopup();
}

void GameManager::AddTimerFor2X() {
  AnalyticsManager::LogCustomEvent("speed_2x");
  AddSpeedXWithTime(static_cast<float>(gameConfig->speed2XConfig.increase_timer_value_by_for_2x));
}

// Adds to what is left instead of replacing it: 30 on the timer plus 60 gives 90.
void GameManager::AddSpeedXWithTime(float time) { Database().gameData.timerFor2xValue += time; }

void GameManager::WatchAdOrDisplayNoAdPopup(std::function<void(bool)> result) {
  PlayButtonClickSound();
  AdsManager* ads = AdsManager::instance().get();
  if (ads != nullptr && ads->WatchRewardAd([result](int) {
        if (result) result(true);
      })) {
    return;
  }
  // The message goes up before the caller hears of the failure, so a callback runs with it already
  // requested.
  DisplayAdNotAvailablePopup();
  if (result) result(false);
}

void GameManager::DisplayAdNotAvailablePopup() {
  const LocalizationManager& texts = LocalizationManager::Live();
  const std::string message =
      texts.GetText("popup_t6") + "\n\n" + texts.GetText("popup_t7") + "\n\n" + texts.GetText("popup_t8");
  if (screens.showMessage) {
    screens.showMessage(message);
  } else {
    platform::Log::Info(kModule, "no advert available: " + message);
  }
}

void GameManager::AdAvailabilityCheckLoop() {
  // Stopping the earlier routine keeps a second call from leaving two loops asking side by side.
  adAvailabilityRoutine_.Stop();
  adAvailabilityRoutine_ = StartRoutine(AdAvailabilityLoop());
}

platform::Routine GameManager::AdAvailabilityLoop() {
  co_await platform::NextFrame();
  co_await platform::WaitSeconds(kAdvertCheckSeconds);
  for (;;) {
    AdsManager* ads = AdsManager::instance().get();
    if (ads != nullptr && !ads->HasRewardAdAvailable()) ads->RequestRewardAd();
    co_await platform::WaitSeconds(kAdvertCheckSeconds);
  }
}

void GameManager::PlayButtonClickSound() {
  if (DataManagerExtension::SOUND() && m_btnSound) m_btnSound->Play();
  if (isHapticSupported && DataManagerExtension::HAPTIC() && device_ != nullptr) device_->HapticLightImpact();
}

void GameManager::PlayButtonClickSoundWithOutAdClickCounter() { PlayButtonClickSound(); }

void GameManager::UpdateBackgroundSound() {
  if (!m_bgSound) return;
  m_bgSound->SetLoop(true);
  const bool on = DataManagerExtension::MUSIC();
  // Play is called only when the music is silent, so repeated calls do not restart a running
  // track.
  if (on && !m_bgSound->IsPlaying()) {
    m_bgSound->Play();
  } else if (!on && m_bgSound->IsPlaying()) {
    m_bgSound->Stop();
  }
}
