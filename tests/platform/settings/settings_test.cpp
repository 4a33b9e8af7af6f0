/*
 * Checks how settings are read from JSON, overridden from the command line, validated and
 * described for the log. Reading starts from the defaults and changes only the keys present;
 * overrides then change the result in place. Bad input from either source ends in
 * std::invalid_argument with a message that names the key. Two settings count as secrets, and the
 * tests search both the error messages and the log for their values.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// These two values are searched for in messages and log lines, so they must be distinctive enough
// not to turn up there by chance.
constexpr const char* kKey = "c0ffee42";
constexpr const char* kAppId = "secret-app-1234";

TEST(SettingsTest, TheShippedFileIsValidAndFilesOverrideOnlyWhatTheyName) {
  // The content directory is a macro that the build has to define.
  const Settings shipped = LoadSettings(std::filesystem::path(QUILLORY_CONTENT_DIR) / "settings.json");
  EXPECT_TRUE(shipped.adManager == "mediation" || shipped.adManager == "dummy");

  const Settings partial = ReadSettings(R"({"adManager":"dummy","adFill":0.25})");
  EXPECT_EQ(partial.adManager, "dummy");
  EXPECT_EQ(partial.adFill, 0.25);
  // Compared with a default-made Settings, not a number, so the default can change without
  // touching this test.
  EXPECT_EQ(partial.connectTimeoutSeconds, Settings{}.connectTimeoutSeconds);
  EXPECT_EQ(partial.remoteConfigUrl, "");
}

TEST(SettingsTest, AnAbsentFileGivesTheDefaults) {
  testsupport::LogCapture log;
  testsupport::TempDir dir;
  const Settings settings = LoadSettings(dir.path() / "settings.json");
  EXPECT_EQ(settings.adManager, Settings{}.adManager);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "no settings file"));
}

TEST(SettingsTest, CommandLineOverridesConvertByTheKeysKind) {
  Settings settings = ReadSettings(R"({"adManager":"mediation"})");
  // The text after the equals sign becomes a number for adFill and stays text for the other two.
  // The override also beats the value that was read from JSON.
  const std::vector<std::string> overrides = {"adManager=dummy", "adFill=0.5",
                                              "remoteConfigUrl=http://127.0.0.1:8080/config.json"};
  ApplyOverrides(settings, overrides);
  EXPECT_EQ(settings.adManager, "dummy");
  EXPECT_EQ(settings.adFill, 0.5);
  EXPECT_EQ(settings.remoteConfigUrl, "http://127.0.0.1:8080/config.json");
}

struct BadCase {
  std::string name;
  std::string json;                    // read as a file when set
  std::vector<std::string> overrides;  // else applied as --set values
  std::string messageContains;
};

// Lets a failing test print the case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

class SettingsErrorTest : public ::testing::TestWithParam<BadCase> {};

// Runs one bad input and inspects the exception. Only std::invalid_argument is caught, so another
// exception type fails the test by escaping.
TEST_P(SettingsErrorTest, GivesAClearErrorThatHidesSecrets) {
  const BadCase& c = GetParam();
  try {
    if (!c.json.empty()) {
      ReadSettings(c.json);
    } else {
      Settings settings;
      ApplyOverrides(settings, c.overrides);
    }
    // Reached only when the input was taken without an error.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(c.messageContains), std::string::npos) << message;
    EXPECT_EQ(message.find(kKey), std::string::npos) << message;
    // The malformed-key cases use the key without its last digit. Searching for this shorter form
    // finds a leak of either one.
    EXPECT_EQ(message.find("c0ffee4"), std::string::npos) << message;
    EXPECT_EQ(message.find(kAppId), std::string::npos) << message;
  }
}

// Several cases sit close to valid input. "adfill" differs from a known key only in case, "0.5s"
// starts with a valid number, and 0.5 megabytes is positive but below the minimum of 1. NotJson
// cuts the text off inside the key's string, since a parser's own message tends to quote what it
// last read and would leak it. The lambda turns each case name into a test name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsErrorTest,
    ::testing::Values(
        BadCase{
            "UnknownKey", R"({"adfill":1})", {}, "settings.json: unknown key 'adfill' (known keys: remoteConfigUrl,"},
        BadCase{"NotJson", R"({"adSdkKey":"c0ffee4)", {}, "settings.json: not readable JSON"},
        BadCase{"NotAnObject", "[]", {}, "expected a JSON object of settings, found array"},
        BadCase{"WrongType", R"({"adFill":"full"})", {}, "'adFill' type must be number"},
        BadCase{"SecretOfWrongType", R"({"socialAppId":12})", {}, "'socialAppId' type must be string"},
        BadCase{"FillOutOfRange", R"({"adFill":1.5})", {}, "'adFill' must be from 0 to 1, not 1.5"},
        BadCase{"ZeroTimeout", R"({"stallTimeoutSeconds":0})", {}, "'stallTimeoutSeconds' must be above 0"},
        BadCase{"ZeroDeadline", R"({"dataFilesDeadlineSeconds":0})", {}, "'dataFilesDeadlineSeconds' must be above 0"},
        BadCase{"NoArchiveCache", R"({"archiveCacheMegabytes":0.5})", {}, "'archiveCacheMegabytes' must be from 1"},
        BadCase{"UnknownManager", R"({"adManager":"banner"})", {}, "'adManager' must be \"mediation\" or \"dummy\""},
        BadCase{"MalformedKey", R"({"adSdkKey":"c0ffee4"})", {}, "'adSdkKey' must be empty or 8 hexadecimal digits"},
        BadCase{"ShellInAddress", R"({"storePageUrl":"https://x.example/a b"})", {}, "'storePageUrl' must be empty"},
        BadCase{"FileStorePage", R"({"storePageUrl":"file:///etc/passwd"})", {}, "starting with http:, https:"},
        BadCase{"MailWithQuery", R"({"supportMail":"a@b.example?cc=x"})", {}, "'supportMail' must be empty"},
        BadCase{"OverrideUnknown", "", {"volume=1"}, "command line: unknown key 'volume'"},
        BadCase{"OverrideNotANumber", "", {"adFill=lots"}, "'adFill' expects a number, not \"lots\""},
        BadCase{"OverrideTrailingText", "", {"adFill=0.5s"}, "'adFill' expects a number"},
        BadCase{"OverrideBadSecret", "", {"adUthKdt=k4azrf7"}, "'adSdkKey' must be empty or 8 hexadecimal"},
        BadCase{"OverrideWithoutEquals", "", {"adFill"}, "--set expects key=value"}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsTest, TextThatIsNotUtf8IsDescribedWithReplacementCharacters) {
  Settings settings;
  // The bytes FF and FE cannot occur in UTF-8. The override accepts them as they are; only the
  // description replaces them.
  ApplyOverrides(settings, std::vector<std::string>{"remoteConfigUrl=http://x/\xff\xfe"});
  const std::string line = DescribeForLog(settings);
  // Each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8, so two bytes in give six
  // out.
  EXPECT_NE(line.find("remoteConfigUrl=\"http://x/\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << line;
}

TEST(SettingsTest, SecretsNeverReachTheLog) {
  testsupport::LogCapture log;
  testsupport::TempDir dir;
  const auto file = dir.path() / "settings.json";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // file is loaded.
  std::ofstream(file) << R"({"adSdkKey":")" << kKey << R"(","socialAppId":")" << kAppId << R"("})";
  Settings settings = LoadSettings(file);
  EXPECT_EQ(settings.adSdkKey, kKey);
  EXPECT_EQ(settings.socialAppId, kAppId);

  const std::string line = DescribeForLog(settings);
  EXPECT_NE(line.find("adSdkKey=(set)"), std::string::npos) << line;
  EXPECT_NE(line.find("socialAppId=(set)"), std::string::npos) << line;
  // The file does not name adManager, so this is the default, showing that ordinary settings are
  // still written out with their values.
  EXPECT_NE(line.find("adManager=\"mediation\""), std::string::npos) << line;
  EXPECT_EQ(line.find(kKey), std::string::npos);
  EXPECT_EQ(line.find(kAppId), std::string::npos);
  EXPECT_NE(DescribeForLog(Settings{}).find("adSdkKey=(not set)"), std::string::npos);
  // Loading may log on its own, so the captured lines are searched as well as the returned
  // description.
  for (const auto& logged : log.lines()) {
    EXPECT_EQ(logged.message.find(kKey), std::string::npos);
    EXPECT_EQ(logged.message.find(kAppId), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
