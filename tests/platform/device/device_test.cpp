/*
 * Exercises the device layer against a temporary folder and a captured log. The seams are optional
 * callbacks passed to the Device: a request goes to its seam when there is one and is otherwise
 * recorded in the Device, where the tests read it back. Refusals and failures show up as a plain
 * result plus a log line. The language tests change environment variables, which the whole process
 * shares, so they set and clear them in a fixed order.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/device/app_version.h"
#include "platform/device/native_features.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // This subfolder of the temporary directory does not exist until a Device is constructed, which
  // is what lets the first test see it being created.
  std::filesystem::path Folder() const { return dir_.path() / "data"; }
  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
};

TEST_F(DeviceTest, CreatesTheDataFolderAndMeasuresItsDisk) {
  Device device(Folder());
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
  const auto space = device.QueryDiskSpace();
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->totalMb, 0);
  EXPECT_LE(space->freeMb, space->totalMb);
  EXPECT_LE(space->usedMb, space->totalMb);

  // With the folder gone there is no disk to ask about: the query returns an empty optional and
  // logs an error instead of throwing.
  std::filesystem::remove_all(Folder());
  EXPECT_FALSE(device.QueryDiskSpace().has_value());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "cannot query the disk space"));
}

struct UrlCase {
  std::string url;
  bool opened;
};

// GoogleTest prints a failing parameter through this operator; the quotes keep the empty URL
// visible.
std::ostream& operator<<(std::ostream& out, const UrlCase& c) { return out << '"' << c.url << '"'; }

class DeviceOpenUrlTest : public DeviceTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(DeviceOpenUrlTest, OpensWebAndMailLinksOnly) {
  Device device(Folder());
  EXPECT_EQ(device.OpenUrl(GetParam().url), GetParam().opened);
  // No openUrl seam is given here, so an accepted URL ends up in the device's own list and a
  // refused one leaves no trace there.
  EXPECT_EQ(device.OpenedUrls().size(), GetParam().opened ? 1u : 0u);
  if (!GetParam().opened) {
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "refused to open"));
  }
}

// The scheme is matched without regard to case, as HTTP shows, and percent escapes are accepted. A
// raw space or line break spoils even an https URL, and text without a web or mail scheme is
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceOpenUrlTest,
                         ::testing::Values(UrlCase{"https://quillory.example/store", true},
                                           UrlCase{"HTTP://quillory.example/privacy", true},
                                           UrlCase{"mailto:support@quillory.example?subject=Quillory%20Help", true},
                                           UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://quillory.example/a b", false},
                                           UrlCase{"https://quillory.example/\n--option", false},
                                           UrlCase{"; rm -rf ~", false}, UrlCase{"", false}),
                         testsupport::CaseNames());

TEST_F(DeviceTest, SeamsTakeTheRequestsWhenTheAppFillsThem) {
  std::vector<std::string> opened, copied;
  int minimized = 0, ticks = 0;
  // Designated initializers must follow the order in which the struct declares its members, so a
  // new seam has to be inserted at its place.
  Device device(Folder(), {.setClipboard =
                               [&](const std::string& t) {
                                 copied.push_back(t);
                                 return true;
                               },
                           .openUrl =
                               [&](const std::string& u) {
                                 opened.push_back(u);
                                 // The seam's answer becomes the result of OpenUrl: the URL ending
                                 // in ok gives true and the one ending in broken gives false,
                                 // though both were handed over.
                                 return u.ends_with("ok");
                               },
                           .minimize = [&] { ++minimized; },
                           .preferredLanguage = [] { return std::string("zh_TW"); },
                           .hapticsSupported = [] { return true; },
                           .hapticLightImpact = [&] { ++ticks; }});
  EXPECT_TRUE(device.OpenUrl("https://quillory.example/ok"));
  EXPECT_FALSE(device.OpenUrl("https://quillory.example/broken"));
  device.Share("Quillory", "Play with me\nhttps://quillory.example/store");
  device.MinimizeApp();
  device.HapticLightImpact();

  EXPECT_EQ(opened.size(), 2u);
  // What a seam has taken is not recorded a second time, so this list stays empty and the minimize
  // count below stays 0.
  EXPECT_TRUE(device.OpenedUrls().empty());
  // Share goes through the clipboard seam here, and only the text is copied; the title is left
  // out.
  EXPECT_EQ(copied, std::vector<std::string>{"Play with me\nhttps://quillory.example/store"});
  EXPECT_TRUE(log_.Has(LogLevel::Info, "copied to the clipboard"));
  EXPECT_EQ(minimized, 1);
  EXPECT_EQ(device.MinimizeCount(), 0);
  EXPECT_TRUE(device.IsHapticSupported());
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(device.SystemLanguage(), "zh-TW");
}

TEST_F(DeviceTest, WithoutSeamsRequestsAreRecordedAndADesktopHasNoHaptics) {
  Device device(Folder());
  device.Share("Quillory", "text");
  device.MinimizeApp();
  // There is no seam to take this call, and it must simply return.
  device.HapticLightImpact();
  ASSERT_EQ(device.SharedTexts().size(), 1u);
  EXPECT_EQ(device.SharedTexts()[0].title, "Quillory");
  EXPECT_EQ(device.MinimizeCount(), 1);
  EXPECT_FALSE(device.IsHapticSupported());
  EXPECT_EQ(device.ApplicationVersion(), AppVersion());
}

TEST_F(DeviceTest, TheStaticWayHomeReachesTheAttachedDeviceOnly) {
  Device device(Folder());
  // Constructing a Device does not attach it. This first call therefore only logs a warning, and
  // the count of 1 at the end belongs to the second call alone.
  NativeFeatures::minimizeApp();
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no device attached"));
  NativeFeatures::Attach(&device);
  NativeFeatures::minimizeApp();
  EXPECT_EQ(device.MinimizeCount(), 1);
}

TEST_F(DeviceTest, SystemLanguageFallsBackToTheLocaleVariables) {
  // LC_ALL outranks LANG, so a value inherited from the shell would decide the result if it were
  // not cleared first.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
  setenv("LANG", "pt_BR.UTF-8", 1);
  // An empty answer from the seam counts as no answer and sends the lookup on to the environment.
  Device device(Folder(), {.preferredLanguage = [] { return std::string(); }});
  EXPECT_EQ(device.SystemLanguage(), "pt-BR");
  // LANG still says pt_BR, but LC_ALL wins, and C names no language, so the result is en. The same
  // device changes its answer, so the variables must be read at each call and not kept from
  // construction.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(device.SystemLanguage(), "en");
  unsetenv("LC_ALL");
  unsetenv("LANG");
  EXPECT_EQ(device.SystemLanguage(), "en");
}

TEST(NormalizeLanguageTagTest, Cases) {
  // The encoding after the dot and the modifier after the at sign are cut off, underscores become
  // hyphens, and each part gets its own case: ZH_hant_tw turns into zh-Hant-TW. C and POSIX name
  // no language and give an empty tag.
  const std::pair<const char*, const char*> cases[] = {{"zh_TW.UTF-8", "zh-TW"},
                                                       {"zh-Hant-TW", "zh-Hant-TW"},
                                                       {"ZH_hant_tw", "zh-Hant-TW"},
                                                       {"de_DE@euro", "de-DE"},
                                                       {"en", "en"},
                                                       {"es-419", "es-419"},
                                                       {"C", ""},
                                                       {"POSIX", ""},
                                                       {"", ""}};
  for (const auto& [locale, tag] : cases) EXPECT_EQ(NormalizeLanguageTag(locale), tag) << locale;
}

}  // namespace
}  // namespace platform
