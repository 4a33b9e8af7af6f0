/*
 * Passes each event to the hosted service behind the prefix, which is read at every call, so a
 * changed prefix applies from the next event on.
 */
#include "services/analytics/primary_analytics_integration.h"

#include "services/analytics/analytics_parameters.h"

void PrimaryAnalyticsIntegration::LogCustomEvent(const std::string& eventName) {
  service_.LogEvent(event_prefix() + eventName);
}

void PrimaryAnalyticsIntegration::LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) {
  service_.LogEvent(event_prefix() + eventName,
                    parameters ? ToSdkParameters(*parameters) : platform::AnalyticsParameters{});
}

void PrimaryAnalyticsIntegration::LogAppVersionEvent(const std::string& version) {
  // The prefix goes on the event name alone; the parameter stays "app_version" under any prefix.
  service_.LogEvent(event_prefix() + "app_version", {{"app_version", version}});
}

void PrimaryAnalyticsIntegration::LogInviteEvent() {
  service_.LogEvent(event_prefix() + platform::PrimaryAnalytics::kShareEvent);
}
