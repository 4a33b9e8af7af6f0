#pragma once
// One analytics back end: a component on the analytics manager's object (or
// a child) that forwards events to one hosted service, each name behind the
// back end's event prefix.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

// Event parameters, text to text, in the order the event lists them.
using AnalyticsEventParams = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsService : public platform::Component {
 public:
  // Whether the back end can take events now.
  virtual bool Initilized() = 0;
  virtual const std::string& event_prefix() const { return eventPrefix_; }
  virtual void set_event_prefix(std::string prefix) { eventPrefix_ = std::move(prefix); }
  virtual void LogCustomEvent(const std::string& eventName) = 0;
  virtual void LogAppVersionEvent(const std::string& version) = 0;
  virtual void LogInviteEvent() = 0;
  // parameters is null when the caller passed no map at all; each back end
  // says what it does then.
  virtual void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) = 0;

  // The back end's kind, as the registration line names it.
  virtual const char* ServiceKind() const = 0;

 private:
  std::string eventPrefix_;
};
