#pragma once
// The outside analytics services as the game uses them, with stand-ins that
// write every event to a JSON-lines file in the data folder.
//
// PrimaryAnalytics: log an event by name with text or integer parameters.
// SocialSdk: initialise with a completion, activate the app, ask whether it
// is initialised, log an app event with an optional value to sum.
// AppTrackingPrompt: the platform's tracking-permission prompt; no platform
// here shows one, so it only reports completion.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/analytics_event_file.h"

namespace platform {

class PrimaryAnalytics {
 public:
  // The service's own name for "the player shared the app".
  static constexpr const char* kShareEvent = "share";

  virtual ~PrimaryAnalytics() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

class PrimaryAnalyticsStandIn final : public PrimaryAnalytics {
 public:
  static constexpr const char* kFileName = "analytics_primary.jsonl";

  explicit PrimaryAnalyticsStandIn(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {}
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;

 private:
  AnalyticsEventFile file_;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum = std::nullopt,
                           const AnalyticsParameters& parameters = {}) = 0;
  // Delivers what the SDK finished since the last frame.
  virtual void Update() = 0;
};

// Initialisation completes, and every completion runs, on the next Update, as
// the real SDK's does a few frames later. Events logged before it are dropped (logged as a warning).
class SocialSdkStandIn final : public SocialSdk {
 public:
  static constexpr const char* kFileName = "analytics_social.jsonl";
  static constexpr const char* kActivateEvent = "app_activated";

  // appId is a secret and never logged; without one the SDK never initialises.
  SocialSdkStandIn(const std::filesystem::path& dataFolder, std::string appId);

  void Init(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum = std::nullopt,
                   const AnalyticsParameters& parameters = {}) override;
  void Update() override;

 private:
  AnalyticsEventFile file_;
  std::string appId_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::vector<std::function<void()>> completions_;
};

class AppTrackingPrompt {
 public:
  // Calls onComplete at once: there is no prompt to show.
  void Request(const std::function<void()>& onComplete);
  int RequestCount() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace platform
