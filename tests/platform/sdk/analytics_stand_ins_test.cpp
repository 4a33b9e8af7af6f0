/*
 * Checks the local replacements for two analytics SDKs and a tracking prompt. The analytics ones
 * append each event as a line of JSON to a file in the directory they are given, and the tests
 * read that file back. The social one accepts events only once initialised, which takes an Init
 * call followed by an Update; the prompt answers within the call itself.
 */
#include "platform/sdk/analytics_stand_ins.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Parses one JSON value per line, keeping the keys in file order. A missing file gives an empty
// list; a broken line throws and fails the test.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(PrimaryAnalyticsStandInTest, WritesEachEventWithItsParametersInOrderAsOneLine) {
  testsupport::TempDir dir;
  PrimaryAnalyticsStandIn analytics(dir.path());
  // The names are out of alphabetical order on purpose: a sorting JSON object would write a,
  // count, level and fail the text comparison below.
  analytics.LogEvent("b_level_achieved", {{"level", std::string("3")}, {"count", 42LL}, {"a", std::string("x")}});
  analytics.LogEvent(PrimaryAnalytics::kShareEvent);

  const auto lines = Lines(dir.path() / PrimaryAnalyticsStandIn::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "b_level_achieved");
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level":"3","count":42,"a":"x"})");
  // Asked with contains, because operator[] on a const JSON object requires the key to exist.
  EXPECT_FALSE(lines[0].contains("valueToSum"));
  EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
  EXPECT_EQ(lines[1]["event"], "share");
  EXPECT_TRUE(lines[1]["parameters"].empty());
}

TEST(SocialSdkStandInTest, InitialisesOnTheNextFrameAndDropsEarlierEvents) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  SocialSdkStandIn sdk(dir.path(), "app-id-secret");
  sdk.LogAppEvent("too_early");
  int completions = 0;
  // The completion logs an event itself, which proves that logging is already open when it runs.
  // That event becomes the first line of the file.
  sdk.Init([&] {
    ++completions;
    sdk.ActivateApp();
  });
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(completions, 0);
  sdk.Update();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(completions, 1);
  sdk.LogAppEvent("invite", 2.5, {{"Panel", std::string("B")}});
  // A further frame must not run the completion again.
  sdk.Update();
  EXPECT_EQ(completions, 1);

  const auto lines = Lines(dir.path() / SocialSdkStandIn::kFileName);
  // Three events were sent, but the one before Init is dropped with a warning, not queued.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], SocialSdkStandIn::kActivateEvent);
  EXPECT_EQ(lines[1]["event"], "invite");
  EXPECT_EQ(lines[1]["valueToSum"], 2.5);
  EXPECT_EQ(lines[1]["parameters"]["Panel"], "B");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "'too_early' dropped"));
  EXPECT_FALSE(log.Contains("app-id-secret"));
}

TEST(SocialSdkStandInTest, WithoutAnAppIdItNeverInitialises) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  SocialSdkStandIn sdk(dir.path(), "");
  bool completed = false;
  sdk.Init([&] { completed = true; });
  // One update was enough in the test above; ten show that the completion is withheld, not late.
  for (int i = 0; i < 10; ++i) sdk.Update();
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no app id"));
}

TEST(AppTrackingPromptTest, ReportsCompletionAtOnce) {
  AppTrackingPrompt prompt;
  bool completed = false;
  // The callback runs before Request returns, so the local it captures is still alive.
  prompt.Request([&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(prompt.RequestCount(), 1);
}

}  // namespace
}  // namespace platform
