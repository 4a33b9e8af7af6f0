#pragma once
// An analytics back end that notes what it is sent, as "tag:prefix name
// key=value …", into a journal the test reads.

#include <string>
#include <utility>
#include <vector>

#include "services/analytics/i_analytics_service.h"

namespace testsupport {

class NotingService final : public IAnalyticsService {
 public:
  NotingService(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  bool Initilized() override { return true; }
  void LogCustomEvent(const std::string& eventName) override { Note(eventName); }
  void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) override {
    std::string entry = eventName;
    for (const auto& [name, value] : *parameters) entry += " " + name + "=" + value;
    Note(entry);
  }
  void LogAppVersionEvent(const std::string& version) override { Note("version " + version); }
  void LogInviteEvent() override { Note("invite"); }
  const char* ServiceKind() const override { return "NotingService"; }

 private:
  void Note(const std::string& entry) { journal_.push_back(tag_ + ":" + event_prefix() + entry); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

}  // namespace testsupport
