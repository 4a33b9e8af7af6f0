/*
 * Brings up the social network's SDK and forwards prefixed events to it. Start makes the first
 * attempt, and each later return to the foreground repeats it, so an SDK that is still not
 * initialised gets another Init.
 */
#include "services/analytics/social_analytics_integration.h"

#include "platform/engine/engine.h"
#include "services/analytics/analytics_parameters.h"

void SocialAnalyticsIntegration::Awake() {
  gameObject().world().engine().onForeground.Add(this, [this] {
    // A foreground event that arrives before Start is ignored, because Start makes the first call
    // itself.
    if (started_) InitializeOrActivate();
  });
}

void SocialAnalyticsIntegration::Start() {
  InitializeOrActivate();
  started_ = true;
}

void SocialAnalyticsIntegration::InitializeOrActivate() {
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    return;
  }
  // The SDK outlives this component, so the completion needs only the SDK.
  platform::SocialSdk& sdk = sdk_;
  sdk_.Init([&sdk] { sdk.ActivateApp(); });
}

void SocialAnalyticsIntegration::LogCustomEvent(const std::string& eventName) {
  sdk_.LogAppEvent(event_prefix() + eventName);
}

void SocialAnalyticsIntegration::LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) {
  // Unlike PrimaryAnalyticsIntegration, which sends the event without parameters.
  if (!parameters) return;
  sdk_.LogAppEvent(event_prefix() + eventName, std::nullopt, ToSdkParameters(*parameters));
}

void SocialAnalyticsIntegration::LogAppVersionEvent(const std::string& version) {
  sdk_.LogAppEvent(event_prefix() + "app_version", std::nullopt, {{"app_version", version}});
}

void SocialAnalyticsIntegration::LogInviteEvent() { sdk_.LogAppEvent(event_prefix() + "invite"); }
