/*
 * Gates analytics events on readiness and fans them out to the registered back ends. The static
 * log calls read state held in the run context, so they need no manager object at hand. That state
 * is filled by the start-up routine, which registers the back ends, waits for them, sets the ready
 * flag and then sends the start-up events through the same log calls as everyone else.
 */
#include "services/analytics/analytics_manager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/data/data_manager.h"
#include "platform/device/app_version.h"
#include "platform/engine/run_context.h"
#include "platform/log/my_debug.h"

using platform::MyDebug;

namespace {

// Every live back end in registration order; one destroyed since reads empty.
template <class Send>
void ForEachService(Send&& send) {
  // A copy: a back end may be registered or destroyed while events go out.
  const std::vector<platform::Ref<IAnalyticsService>> services = AnalyticsManager::services();
  // Each reference is checked just before its send, so a back end destroyed by an earlier send is
  // skipped. One registered meanwhile gets its first event with the next call.
  for (const platform::Ref<IAnalyticsService>& service : services) {
    if (IAnalyticsService* live = service.get()) send(*live);
  }
}

std::string ToJson(const AnalyticsEventParams& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated name keeps its first position and takes the last value: a=1, b=2, a=3 is logged as
  // a "3", b "2". The back ends still receive the full list.
  for (const auto& [name, value] : parameters) object[name] = value;
  // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
  // throw, and a log line would then stop the event.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

struct AnalyticsRunState {
  bool ready = false;
  std::vector<platform::Ref<IAnalyticsService>> services;
  std::string defaultEventPrefix;
  bool joinPanelEventFired = false;
};

AnalyticsRunState& RunState() { return platform::RunContext::Get<AnalyticsRunState>(); }

}  // namespace

bool& AnalyticsManager::isReadyForAnalyticsEvents() { return RunState().ready; }
std::vector<platform::Ref<IAnalyticsService>>& AnalyticsManager::services() { return RunState().services; }
std::string& AnalyticsManager::DEFAULT_EVENT_PREFIX() { return RunState().defaultEventPrefix; }
bool& AnalyticsManager::JoinPanel_Event_Fired() { return RunState().joinPanelEventFired; }

AnalyticsManager::AnalyticsManager() : appVersion(platform::AppVersion()) {}

void AnalyticsManager::LogCustomEvent(const std::string& eventName) {
  if (!isReadyForAnalyticsEvents()) return;
  MyDebug::Log("AnalyticsManager => LogCustomEvent " + eventName);
  ForEachService([&](IAnalyticsService& service) { service.LogCustomEvent(eventName); });
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const AnalyticsEventParams& parameters) {
  // The address of a reference is not null, so this path does not reach the error branch below.
  LogCustomEvent(eventName, &parameters);
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters) {
  if (!isReadyForAnalyticsEvents()) return;
  if (parameters == nullptr) {
    MyDebug::LogError("LogCustomEvent is null");
    return;
  }
  MyDebug::Log("AnalyticsManager => LogCustomEvent " + eventName + " : " + ToJson(*parameters));
  ForEachService([&](IAnalyticsService& service) { service.LogCustomEvent(eventName, parameters); });
}

void AnalyticsManager::LogAppVersionEvent(const std::string& version) {
  if (!isReadyForAnalyticsEvents()) return;
  MyDebug::Log("AnalyticsManager => LogAppVersionEvent");
  ForEachService([&](IAnalyticsService& service) { service.LogAppVersionEvent(version); });
}

void AnalyticsManager::LogInviteEvent() {
  if (!isReadyForAnalyticsEvents()) return;
  MyDebug::Log("AnalyticsManager => LogInviteEvent");
  ForEachService([](IAnalyticsService& service) { service.LogInviteEvent(); });
}

std::string AnalyticsManager::FormatText(const std::string& value) {
  std::string text = value;
  for (char& c : text) {
    c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Spaces are already "_" here, so trimming affects only other white space: a tab before "Rib
  // Cage" goes, a space before it stays as "_".
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  // With nothing but white space left, first is the end and last the beginning, so the test fails
  // and the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

void AnalyticsManager::Start() { StartRoutine(StartUp()); }

platform::Routine AnalyticsManager::StartUp() {
  std::vector<platform::Ref<IAnalyticsService>> collected;
  for (IAnalyticsService* service : GetComponentsInChildren<IAnalyticsService>()) collected.emplace_back(service);
  // The list outlives a scene load, so the references of the previous scene are dropped before
  // this scene's are added.
  services().clear();

  const std::string prefix = DataManager::GetString(std::string(EVENT_PREFIX_PREF_KEY), DEFAULT_EVENT_PREFIX());
  for (const platform::Ref<IAnalyticsService>& service : collected) {
    // Nothing suspends the routine between collecting and this loop, so the reference is used
    // without a check; after the first co_await it needs one.
    service->set_event_prefix(prefix);
    services().push_back(service);
    MyDebug::Log(std::string(service->ServiceKind()) + " Register as Analytics Service");
  }

  // A back end destroyed meanwhile no longer holds the others back.
  const auto allReady = [&collected] {
    // all_of is true for an empty list, so a scene without back ends becomes ready without waiting
    // a frame.
    return std::all_of(collected.begin(), collected.end(), [](const platform::Ref<IAnalyticsService>& service) {
      IAnalyticsService* live = service.get();
      return live == nullptr || live->Initilized();
    });
  };
  while (!allReady()) co_await platform::NextFrame();

  // Must come before the start-up events, which the log calls would otherwise drop.
  isReadyForAnalyticsEvents() = true;
  LogStartUpEvents();
}

void AnalyticsManager::LogStartUpEvents() {
  LogAppVersionEvent(appVersion);
  // The function is tested before the call because calling an empty std::function throws.
  const bool firstLaunch = isAppOpenFirstTime && isAppOpenFirstTime();
  if (!JoinPanel_Event_Fired() && firstLaunch) {
    // Set for every variant, "A" included, and kept for the run: variant "B" sends "JoinPanel"
    // once, and a scene reload does not send it again.
    JoinPanel_Event_Fired() = true;
    const std::string variant = DataManager::Get(SavedKeys::abTestVariant);
    if (variant != "A") LogCustomEvent("JoinPanel", {{"Panel", variant}});
  }
  if (firstLaunch) LogCustomEvent("new_user");
}
