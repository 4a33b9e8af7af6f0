/*
 * Stands in for the analytics services by passing events to an AnalyticsEventFile. The social SDK
 * has a life cycle: Init queues the completion, the next Update marks the SDK initialised and runs
 * the queue, and only then do app events reach the file.
 */
#include "platform/sdk/analytics_stand_ins.h"

#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kModule = "ANALYTICS";

}  // namespace

void PrimaryAnalyticsStandIn::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  file_.Write(name, parameters);
}

SocialSdkStandIn::SocialSdkStandIn(const std::filesystem::path& dataFolder, std::string appId)
    : file_(dataFolder / kFileName), appId_(std::move(appId)) {}

void SocialSdkStandIn::Init(std::function<void()> onInitialized) {
  if (appId_.empty()) {
    Log::Error(kModule, "the social SDK has no app id (socialAppId); it stays uninitialised");
    return;
  }
  if (onInitialized) completions_.push_back(std::move(onInitialized));
  // When the SDK is already initialised this stays false, and Update just runs the newly queued
  // completion.
  initializing_ = !initialized_;
}

void SocialSdkStandIn::Update() {
  if (initializing_) {
    initializing_ = false;
    initialized_ = true;
    Log::Info(kModule, "social SDK stand-in initialised");
  }
  if (!initialized_) return;
  // The queue is moved out before it runs, because a completion may call Init and push to
  // completions_; that would invalidate a loop over the member. Such a completion runs on the
  // following Update.
  std::vector<std::function<void()>> completions = std::move(completions_);
  completions_.clear();
  for (auto& completion : completions) completion();
}

// Takes the same path as other app events, so it too is dropped before initialisation.
void SocialSdkStandIn::ActivateApp() { LogAppEvent(kActivateEvent); }

void SocialSdkStandIn::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                   const AnalyticsParameters& parameters) {
  if (!initialized_) {
    Log::Warning(kModule, "social SDK not initialised; event '" + name + "' dropped");
    return;
  }
  file_.Write(name, parameters, valueToSum);
}

void AppTrackingPrompt::Request(const std::function<void()>& onComplete) {
  ++requests_;
  if (onComplete) onComplete();
}

}  // namespace platform
