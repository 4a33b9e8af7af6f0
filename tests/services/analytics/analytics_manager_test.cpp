#include "services/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/data_manager.h"
#include "core/data/validation_kinds.h"
#include "platform/engine/engine.h"
#include "platform/sdk/analytics_stand_ins.h"
#include "services/analytics/analytics_manager_extension.h"
#include "services/analytics/app_tracking_transparency_manager.h"
#include "services/analytics/gp_analytics.h"
#include "services/analytics/primary_analytics_integration.h"
#include "services/analytics/social_analytics_integration.h"
#include "support/data_store.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"
#include "support/noting_analytics.h"

namespace {

// What a service received, one entry per event: "name" or "name{key=value,…}".
std::vector<std::string> Received(const std::filesystem::path& file) {
  // A file not yet written gives an empty list, because the first getline fails on the unopened
  // stream.
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // ordered_json keeps the parameters in the order they were written, so the text built from
    // them can be compared exactly.
    const nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
    std::string entry = event["event"].get<std::string>();
    if (!event["parameters"].empty()) {
      entry += "{";
      for (const auto& [name, value] : event["parameters"].items()) {
        // The brace still at the end marks the first parameter, which gets no comma: a=1 and b=2
        // become name{a=1,b=2}.
        entry += (entry.back() == '{' ? "" : ",") + name + "=" + value.get<std::string>();
      }
      entry += "}";
    }
    // Activation is an event of the social SDK; dropping it lets both services be compared with
    // the same list.
    if (entry != platform::SocialSdkStandIn::kActivateEvent) events.push_back(entry);
  }
  return events;
}

// The manager with its three back ends over the stand-ins, as the scene holds
// them; the social SDK is polled by the frame loop as the app does it.
class AnalyticsTest : public testsupport::EngineTest {
 protected:
  AnalyticsTest() {
    engine().AddService("social", [this](const platform::Time&) { social.Update(); });
  }

  AnalyticsManager& Create(bool firstLaunch = false) {
    platform::GameObject& root = platform::GameObject::Create("Analytics");
    AnalyticsManager& manager = root.AddComponent<AnalyticsManager>();
    // Set before the first frame runs, so the start-up events see these values and not the
    // defaults.
    manager.isAppOpenFirstTime = [firstLaunch] { return firstLaunch; };
    manager.appVersion = "1.4.0";
    root.AddComponent<PrimaryAnalyticsIntegration>(primary);
    platform::GameObject& child = root.AddChild("Social");
    child.AddComponent<SocialAnalyticsIntegration>(social);
    // The callback reads remoteReady when it is called, so a test can flip the flag later and let
    // the events start.
    gate = &child.AddComponent<GPAnalytics>(social, [this] { return remoteReady; });
    return manager;
  }
  void BecomeReady() {
    ASSERT_TRUE(StepUntil([] { return AnalyticsManager::isReadyForAnalyticsEvents(); }, 10));
  }

  std::vector<std::string> Primary() const {
    return Received(dataDir() / platform::PrimaryAnalyticsStandIn::kFileName);
  }
  std::vector<std::string> Social() const { return Received(dataDir() / platform::SocialSdkStandIn::kFileName); }

  testsupport::DataStore store;
  platform::PrimaryAnalyticsStandIn primary{dataDir()};
  platform::SocialSdkStandIn social{dataDir(), "social-app"};
  GPAnalytics* gate = nullptr;
  bool remoteReady = true;
};

TEST_F(AnalyticsTest, EventsBeforeEveryBackEndIsReadyReachNoService) {
  remoteReady = false;
  Create();
  // Sent before a frame has run, and the two below after five; these are dropped, not queued, as
  // the lists at the end hold none of them.
  AnalyticsManager::LogCustomEvent("level_achieved", {{"level", "1"}});
  StepFrames(5);
  AnalyticsManager::LogCustomEvent("bonus_spawn", {{"bonus", "speed"}});
  AnalyticsManager::LogInviteEvent();
  EXPECT_FALSE(AnalyticsManager::isReadyForAnalyticsEvents()) << "the gate waits for the remote service";

  remoteReady = true;
  // The manager sends app_version itself on becoming ready, so it stands ahead of the first event
  // of the test.
  BecomeReady();
  AnalyticsManager::LogCustomEvent("bonus_click", {{"bonus", "speed"}});
  const std::vector<std::string> expected = {"app_version{app_version=1.4.0}", "bonus_click{bonus=speed}"};
  EXPECT_EQ(Primary(), expected);
  EXPECT_EQ(Social(), expected);
}

TEST_F(AnalyticsTest, NothingIsSentWithoutAManager) {
  AnalyticsManager::LogCustomEvent("speed_2x");
  StepFrames(3);
  EXPECT_TRUE(Primary().empty());
}

struct PrefixCase {
  const char* name;
  bool stored;
  std::string prefix;
  friend std::ostream& operator<<(std::ostream& out, const PrefixCase& c) { return out << c.name; }
};

class AnalyticsPrefixTest : public AnalyticsTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(AnalyticsPrefixTest, EveryNameGoesOutBehindTheStoredPrefix) {
  if (GetParam().stored) DataManager::SetString("VARIANT_NAME", GetParam().prefix);
  Create();
  BecomeReady();
  AnalyticsManager::LogCustomEvent("level_achieved", {{"level", "3"}});
  AnalyticsManager::LogInviteEvent();

  // Absent has an empty prefix, so one set of expectations serves both cases: app_version or
  // b_app_version. The same invite is named share by the primary service and invite by the social
  // one.
  const std::string& p = GetParam().prefix;
  EXPECT_EQ(Primary(), (std::vector<std::string>{p + "app_version{app_version=1.4.0}", p + "level_achieved{level=3}",
                                                 p + "share"}));
  EXPECT_EQ(Social(), (std::vector<std::string>{p + "app_version{app_version=1.4.0}", p + "level_achieved{level=3}",
                                                p + "invite"}));
  EXPECT_EQ(gate->event_prefix(), "") << "the gate keeps no prefix";
}

INSTANTIATE_TEST_SUITE_P(Prefixes, AnalyticsPrefixTest,
                         ::testing::Values(PrefixCase{"Absent", false, ""}, PrefixCase{"Variant", true, "b_"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaunchCase {
  const char* name;
  bool firstLaunch;
  const char* variant;  // null: not stored
  std::vector<std::string> expected;
  friend std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }
};

class AnalyticsLaunchTest : public AnalyticsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AnalyticsLaunchTest, StartUpEventsFollowTheLaunch) {
  if (GetParam().variant != nullptr) DataManager::Set(SavedKeys::abTestVariant, GetParam().variant);
  Create(GetParam().firstLaunch);
  BecomeReady();
  EXPECT_EQ(Primary(), GetParam().expected);
}

// JoinPanel needs both a first launch and a stored variant: without a variant new_user goes out
// alone after app_version, with B the panel precedes it, and a second launch sends neither.
INSTANTIATE_TEST_SUITE_P(
    Launches, AnalyticsLaunchTest,
    ::testing::Values(
        LaunchCase{"FirstDefaultVariant", true, nullptr, {"app_version{app_version=1.4.0}", "new_user"}},
        LaunchCase{"FirstVariantB", true, "B", {"app_version{app_version=1.4.0}", "JoinPanel{Panel=B}", "new_user"}},
        LaunchCase{"SecondVariantB", false, "B", {"app_version{app_version=1.4.0}"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, JoinPanelGoesOutOncePerRun) {
  DataManager::Set(SavedKeys::abTestVariant, "C");
  Create(true);
  BecomeReady();
  // Destroying the manager and building another stands for a scene reload; whatever remembers the
  // sent JoinPanel must outlive the object.
  platform::Destroy(Object("Analytics"));
  StepFrame();
  Create(true);  // the scene is loaded again in the same run
  StepFrames(3);
  std::vector<std::string> joins;
  for (const std::string& event : Primary())
    if (event.starts_with("JoinPanel")) joins.push_back(event);
  EXPECT_EQ(joins, std::vector<std::string>{"JoinPanel{Panel=C}"});
}

TEST_F(AnalyticsTest, AMissingParameterMapIsReportedAndNotSent) {
  Create();
  BecomeReady();
  testsupport::LogCapture log;
  // The cast selects the overload that takes a pointer to the map, the one that can be handed no
  // map at all.
  AnalyticsManager::LogCustomEvent("speed_2x", static_cast<const AnalyticsEventParams*>(nullptr));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "LogCustomEvent is null"));
  EXPECT_EQ(Primary().size(), 1U) << "only app_version";
  EXPECT_EQ(Social().size(), 1U);
}

using testsupport::NotingService;

TEST_F(AnalyticsTest, EveryEventReachesEveryBackEndInRegistrationOrder) {
  std::vector<std::string> journal;
  DataManager::SetString("VARIANT_NAME", "v_");
  platform::GameObject& root = platform::GameObject::Create("Analytics");
  root.AddComponent<AnalyticsManager>().appVersion = "2.0";
  root.AddComponent<NotingService>(journal, "a");
  root.AddChild("Child").AddComponent<NotingService>(journal, "b");
  BecomeReady();

  MaleValidation record;
  // The leading space survives as the underscore at the front of element=_rib_cage in the list
  // below.
  record.elementnName(" Rib Cage");
  AnalyticsManagerExtension::TriggerEventForModelUnlock(ModelType::Alien);
  AnalyticsManagerExtension::TriggerEventForDiamondsSpent("alien_purchase_50");
  AnalyticsManagerExtension::TriggerEventForElementUnlock(record);
  AnalyticsManagerExtension::TriggerEventForModelCompleted(ModelType::Male);
  AnalyticsManagerExtension::TriggerEventForRewardVideo("level_up");
  AnalyticsManagerExtension::TriggerEventCustom("game_updated", "last_version", "1.0");

  const std::vector<std::string> sent = {
      "version 2.0",
      "alien_unlock",
      "diamonds_spent sink=alien_purchase_50",
      "new_element_unlocked element=_rib_cage",
      "complete_male",
      "ad_rewarded_shown placement=level_up",
      "game_updated last_version=1.0",
  };
  std::vector<std::string> expected;
  // One event goes to a, then to b, before the next is sent: alien_unlock gives a:v_alien_unlock,
  // then b:v_alien_unlock.
  for (const std::string& entry : sent) {
    expected.push_back("a:v_" + entry);
    expected.push_back("b:v_" + entry);
  }
  EXPECT_EQ(journal, expected);
}

TEST(AnalyticsFormatTextTest, LowersReplacesSpacesThenTrims) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Spaces turn into underscores before the trim, so outer spaces stay as underscores while tabs
  // and line breaks at the ends go: the Heart case is lowered, becomes a tab, heart_ and a line
  // break, and is trimmed to heart_.
  for (const Case& c : {Case{"Small Intestine", "small_intestine"}, Case{" Rib Cage", "_rib_cage"},
                        Case{"\tHeart \n", "heart_"}, Case{"", ""}, Case{"\n\t", ""}}) {
    EXPECT_EQ(AnalyticsManager::FormatText(c.in), c.out) << '"' << c.in << '"';
  }
}

TEST_F(AnalyticsTest, TheSocialBackEndActivatesTheAppOnStartAndOnReturn) {
  Create();
  BecomeReady();
  const auto activations = [this] {
    // Reads the raw file, since Received leaves activations out.
    std::ifstream in(dataDir() / platform::SocialSdkStandIn::kFileName);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find("app_activated") != std::string::npos ? 1 : 0;
    return count;
  };
  EXPECT_EQ(activations(), 1);
  // Both events are handled in the one step, and the count rises by one for the pair: leaving and
  // returning make a single activation.
  engine().Post(platform::AppEvent::Background);
  engine().Post(platform::AppEvent::Foreground);
  StepFrame();
  EXPECT_EQ(activations(), 2);
}

TEST_F(AnalyticsTest, TheTrackingStepRaisesItsEventOnStartAndOnRequest) {
  int raised = 0;
  platform::GameObject& object = platform::GameObject::Create("Tracking");
  AppTrackingTransparencyManager& tracking = object.AddComponent<AppTrackingTransparencyManager>();
  tracking.onGameReadyToInit.Add(this, [&] { ++raised; });
  EXPECT_EQ(AppTrackingTransparencyManager::Instance(), &tracking);
  // The first frame starts the component, which raises the event; MoveToGameInit raises it again
  // within the call, with no frame in between.
  StepFrame();
  EXPECT_EQ(raised, 1);
  tracking.MoveToGameInit();
  EXPECT_EQ(raised, 2);
}

}  // namespace
