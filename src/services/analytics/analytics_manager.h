#pragma once
// The single entry point of analytics: a static facade that sends each event
// to every registered back end, in registration order, each behind its own
// prefix. Events are fire-and-forget: one raised before every back end has
// reported itself ready is dropped, never queued.
//
// The manager is a scene object; its back ends are IAnalyticsService
// components on it or its children. When it starts it registers them with
// the saved prefix ("VARIANT_NAME"), then, frame by frame, waits until all
// report Initilized(); then analytics are ready and the start-up events go
// out: "app_version", and on a first launch "JoinPanel" (variant not "A")
// and "new_user".
//
//   AnalyticsManager::LogCustomEvent("speed_2x");
//   AnalyticsManager::LogCustomEvent("level_achieved", {{"level", "3"}});

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/saved_keys.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "services/analytics/i_analytics_service.h"

class AnalyticsManager final : public platform::Component {
 public:
  static constexpr std::string_view EVENT_PREFIX_PREF_KEY = SavedKeys::variantName.name;

  // State of the run (platform::RunContext): kept across scene loads. A back
  // end destroyed since it registered reads empty here and is skipped.
  static bool& isReadyForAnalyticsEvents();
  static std::vector<platform::Ref<IAnalyticsService>>& services();
  static std::string& DEFAULT_EVENT_PREFIX();
  static bool& JoinPanel_Event_Fired();

  static void LogCustomEvent(const std::string& eventName);
  static void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams& parameters);
  // A null map is the caller's fault: logged as an error, nothing sent.
  static void LogCustomEvent(const std::string& eventName, const AnalyticsEventParams* parameters);
  static void LogAppVersionEvent(const std::string& version);
  static void LogInviteEvent();

  // Lower case, spaces to "_", then white space trimmed from both ends:
  // "Small Intestine" -> "small_intestine", " Rib Cage" -> "_rib_cage".
  static std::string FormatText(const std::string& value);

  // Set by the scene builder: whether this launch is the first (the
  // start-up sequence's flag), read once analytics are ready.
  std::function<bool()> isAppOpenFirstTime = [] { return false; };
  // The version "app_version" reports.
  std::string appVersion;

  AnalyticsManager();

 protected:
  void Start() override;

 private:
  platform::Routine StartUp();
  void LogStartUpEvents();
};
