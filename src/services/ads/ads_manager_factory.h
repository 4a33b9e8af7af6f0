#pragma once
// Which advert manager the game scene holds is a deployment setting
// (Settings::adManager): "mediation" shows videos through the ad-mediation
// SDK with the settings' application key, "dummy" pays every reward at once.

#include "platform/scene/game_object.h"
#include "platform/settings/settings.h"
#include "services/ads/ads_manager.h"

namespace platform {
class AdMediationSdk;
class Audio;
}  // namespace platform

// Adds the manager the setting names to `host`; std::invalid_argument for
// any other name (settings are validated when read, so this is a wiring fault).
AdsManager& AddAdsManager(platform::GameObject& host, const platform::Settings& settings,
                          platform::AdMediationSdk& sdk, platform::Audio* audio);
