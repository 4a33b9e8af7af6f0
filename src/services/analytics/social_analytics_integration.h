#pragma once
// The back end over the social network's SDK. When its object starts, and
// whenever the app returns from the background afterwards, it initialises
// the SDK (or, once initialised, activates the app). It is ready as soon as
// the SDK says it is initialised.

#include "platform/sdk/analytics_stand_ins.h"
#include "services/analytics/i_analytics_service.h"

class SocialAnalyticsIntegration final : public IAnalyticsService {
 public:
  // The SDK belongs to the app and outlives the scene.
  explicit SocialAnalyticsIntegration(platform::SocialSdk& sdk) : sdk_(sdk) {}

  bool Initilized() override { return sdk_.IsInitialized(); }
  void LogCustomEvent(const std::string& eventName) override;
  // An absent map sends nothing.
  void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) override;
  void LogAppVersionEvent(const std::string& version) override;
  void LogInviteEvent() override;
  const char* ServiceKind() const override { return "SocialAnalyticsIntegration"; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitializeOrActivate();

  platform::SocialSdk& sdk_;
  bool started_ = false;
};
