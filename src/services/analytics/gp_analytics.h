#pragma once
// A back end that sends nothing: it only holds readiness back until the
// social SDK is initialised and the remote-configuration service has come up
// in this run. Its prefix is always empty.

#include <functional>
#include <string>

#include "platform/sdk/analytics_stand_ins.h"
#include "services/analytics/i_analytics_service.h"

class GPAnalytics final : public IAnalyticsService {
 public:
  // remoteServiceInitialized reads the remote-configuration manager's flag
  // of that name; the scene builder wires it.
  GPAnalytics(platform::SocialSdk& sdk, std::function<bool()> remoteServiceInitialized)
      : sdk_(sdk), remoteServiceInitialized_(std::move(remoteServiceInitialized)) {}

  bool Initilized() override {
    return sdk_.IsInitialized() && remoteServiceInitialized_ && remoteServiceInitialized_();
  }
  const std::string& event_prefix() const override { return empty_; }
  void set_event_prefix(std::string) override {}
  void LogCustomEvent(const std::string&) override {}
  void LogCustomEvent(const std::string&, const AnalyticsEventParams*) override {}
  void LogAppVersionEvent(const std::string&) override {}
  void LogInviteEvent() override {}
  const char* ServiceKind() const override { return "GPAnalytics"; }

 private:
  platform::SocialSdk& sdk_;
  std::function<bool()> remoteServiceInitialized_;
  const std::string empty_;
};
