/*
 * Turns the deployment setting into the one advert manager component added to the host; names are
 * compared exactly, and the SDK and the application key go to the mediation choice alone.
 */
#include "services/ads/ads_manager_factory.h"

#include <stdexcept>

#include "services/ads/dummy_ads_integration.h"
#include "services/ads/mediation_ad_manager.h"

AdsManager& AddAdsManager(platform::GameObject& host, const platform::Settings& settings,
                          platform::AdMediationSdk& sdk, platform::Audio* audio) {
  if (settings.adManager == "mediation") return host.AddComponent<MediationAdManager>(sdk, settings.adSdkKey, audio);
  if (settings.adManager == "dummy") return host.AddComponent<DummyAdsIntegration>(audio);
  throw std::invalid_argument("adManager '" + settings.adManager + "' is neither \"mediation\" nor \"dummy\"");
}
