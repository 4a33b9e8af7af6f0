#pragma once
// The back end over the first hosted analytics service. It is always ready.

#include "platform/sdk/analytics_stand_ins.h"
#include "services/analytics/i_analytics_service.h"

class PrimaryAnalyticsIntegration final : public IAnalyticsService {
 public:
  // The service belongs to the app and outlives the scene.
  explicit PrimaryAnalyticsIntegration(platform::PrimaryAnalytics& service) : service_(service) {}

  bool Initilized() override { return true; }
  void LogCustomEvent(const std::string& eventName) override;
  // An absent map counts as empty.
  void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) override;
  void LogAppVersionEvent(const std::string& version) override;
  // The service's own share event.
  void LogInviteEvent() override;
  const char* ServiceKind() const override { return "PrimaryAnalyticsIntegration"; }

 private:
  platform::PrimaryAnalytics& service_;
};
