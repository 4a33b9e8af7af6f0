/*
 * Checks how the localization manager picks a language, looks texts up and passes a language
 * change on to the components that show them. The fixture writes two small language files into a
 * content folder, then each test calls its Create helper to build a manager on that folder with a
 * chosen device language. The language file tests skip the engine and hand strings straight to the
 * parser. The tests pin what happens at the edges too: missing and duplicate keys, empty
 * replacements, ids outside the list, disabled components and a second manager.
 */
#include "services/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "platform/device/device.h"
#include "platform/log/my_debug.h"
#include "services/localization/localization_text.h"
#include "services/localization/localization_ui_text.h"
#include "support/data_store.h"
#include "support/engine_harness.h"
#include "support/file_text.h"
#include "support/log_capture.h"

namespace {

// Two small languages in a content folder of the test's own.
constexpr const char* kEnglish =
    "second_t1\tsec\n"
    "upgrade_t8\tfrom\n"
    "popup_t6\tNo video.\n"
    "popup_t7\tCheck the network.\n"
    "popup_t8\tTry later.\n"
    "popup_not_enough_diamonds\tNot enough diamonds\n"
    "title\tSettings\n"
    "two_lines\tfirst\\nsecond\n"
    "reward\tYou got <value> (<VALUE>)\n"
    "pair\t<v1> for <v2>\n";
// Has no "two_lines" or "pair", and its "reward" holds the lower-case placeholder only, so the
// tests that look those entries up stay in English.
constexpr const char* kChinese =
    "second_t1\t秒\n"
    "upgrade_t8\t產自\n"
    "popup_t6\t沒有影片。\n"
    "popup_t7\t請檢查網路。\n"
    "popup_t8\t請稍後再試。\n"
    "popup_not_enough_diamonds\t鑽石不足\n"
    "title\t設定\n"
    "reward\t你獲得了 <value>\n";

// Owns what a manager needs around it: the content folder, a data store and a device whose
// preferred language the test decides. The base class is built first, so dataDir() can already be
// used by the member initializers and the constructor.
class LocalizationTest : public testsupport::EngineTest {
 protected:
  LocalizationTest() {
    // Both files must be in place before Create, because the manager is given this folder when it
    // is built.
    testsupport::WriteText(content() / "languages" / "english.txt", kEnglish);
    testsupport::WriteText(content() / "languages" / "chinese_traditional.txt", kChinese);
    platform::MyDebug::IsDebugOn() = true;
  }

  std::filesystem::path content() const { return dataDir() / "content"; }

  // Puts a new manager on a game object of its own, so calling it twice in one test makes two
  // managers compete. With no arguments it gives an English device and the default language list.
  LocalizationManager& Create(std::string language = "en-US", std::vector<LanguageInfo> list = DefaultLanguageInfos()) {
    // Must come before the component is added: the device reads this string when asked, and the
    // manager chooses its language as it is created.
    systemLanguage = std::move(language);
    return platform::GameObject::Create("Localization")
        .AddComponent<LocalizationManager>(platform::BuiltInResources(content()), device, std::move(list));
  }

  testsupport::DataStore store;
  std::string systemLanguage;
  // The callback captures the fixture and reads systemLanguage at each call, so Create can still
  // change the answer after the device is built. The string is declared above the device, so it
  // also outlives it.
  platform::Device device{dataDir() / "device",
                          platform::DeviceSeams{.preferredLanguage = [this] { return systemLanguage; }}};
};

struct ChoiceCase {
  const char* name;
  // Empty stands for a first launch, where no id has been set before the manager starts.
  std::optional<int> saved;
  const char* systemLanguage;
  int chosen;
  friend std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }
};

class LanguageChoiceTest : public LocalizationTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Sets the id through the static accessor, if the case has one, before the manager exists;
// afterwards the choice would already be made. The id, the language info, the loaded language and
// a looked-up title must then all agree, which shows that the right file was read and not just the
// right number stored.
TEST_P(LanguageChoiceTest, TheSavedIdOrTheDeviceChoosesTheLanguage) {
  if (GetParam().saved) LocalizationManager::currentLanguageID(*GetParam().saved);
  LocalizationManager& manager = Create(GetParam().systemLanguage);
  EXPECT_EQ(LocalizationManager::currentLanguageID(), GetParam().chosen);
  EXPECT_EQ(manager.currentLanguageInfo.index, GetParam().chosen);
  EXPECT_EQ(manager.currentLanguage.index, GetParam().chosen);
  EXPECT_EQ(manager.GetText("title"), GetParam().chosen == 1 ? "設定" : "Settings");
}

// A saved id wins over the device: 0 on a zh-TW device stays English. Without one, Taiwan, Hong
// Kong or the Hant script gives 1, but zh-Hans-HK gives 0 because the script outweighs the region.
// An id outside the list, 7 or -5, falls back to 0 even on a zh-TW device, so the device is not
// asked again.
INSTANTIATE_TEST_SUITE_P(Choices, LanguageChoiceTest,
                         ::testing::Values(ChoiceCase{"FirstLaunchTaiwan", std::nullopt, "zh-TW", 1},
                                           ChoiceCase{"FirstLaunchHongKong", std::nullopt, "zh_HK.UTF-8", 1},
                                           ChoiceCase{"FirstLaunchHantScript", std::nullopt, "zh-Hant", 1},
                                           ChoiceCase{"FirstLaunchSimplifiedHongKong", std::nullopt, "zh-Hans-HK", 0},
                                           ChoiceCase{"FirstLaunchMainland", std::nullopt, "zh-CN", 0},
                                           ChoiceCase{"FirstLaunchEnglish", std::nullopt, "en-US", 0},
                                           ChoiceCase{"SavedEnglishOnTaiwan", 0, "zh-TW", 0},
                                           ChoiceCase{"SavedChineseOnEnglish", 1, "en-US", 1},
                                           ChoiceCase{"UnknownIdFallsBack", 7, "zh-TW", 0},
                                           ChoiceCase{"NegativeIdFallsBack", -5, "zh-TW", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, LookupsFixLineBreaksAndReplacePlaceholders) {
  const LocalizationManager& l = Create();
  struct Case {
    std::string got;
    std::string expected;
  };
  // The files hold a backslash and an n, which a lookup turns into a real line break. A value
  // fills both spellings of the placeholder, but an empty value leaves them standing. Replacing
  // <v1> with the text "<v2>" gives "<v2> for <v2>", and two placeholders with only one value
  // leave the text as it was.
  const Case cases[] = {
      {l.GetText("two_lines"), "first\nsecond"},
      {l.GetDirectText("two_lines"), "first\nsecond"},
      {l.GetText("reward", "12"), "You got 12 (12)"},
      {l.GetText("reward", ""), "You got <value> (<VALUE>)"},
      {l.GetDirectTextWithReplacementOption("pair", "<v1>", "5", "<v2>", "3"), "5 for 3"},
      {l.GetDirectTextWithReplacementOption("pair", "<v1>", "<v2>"), "<v2> for <v2>"},
      {l.GetDirectTextWithReplacementOption("pair", {"<v1>", "<v2>"}, std::vector<std::string>{"5"}), "<v1> for <v2>"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

// Giving a value or a replacement makes no difference to a missing key: the result is still empty,
// not the key or the value.
TEST_F(LocalizationTest, AMissingKeyReadsAsEmptyAndIsLogged) {
  const LocalizationManager& manager = Create();
  testsupport::LogCapture log;
  EXPECT_EQ(manager.GetText("nowhere"), "");
  EXPECT_EQ(manager.GetText("nowhere", "3"), "");
  EXPECT_EQ(manager.GetDirectTextWithReplacementOption("nowhere", "<v1>", "1"), "");
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Error key : nowhere"));
}

TEST_F(LocalizationTest, DerivedTextsFollowTheLanguage) {
  LocalizationManager& manager = Create();
  EXPECT_EQ(LocalizationManager::secInLocale(), "sec");
  // Joined from popup_t6, popup_t7 and popup_t8 with a blank line between each two.
  EXPECT_EQ(LocalizationManager::AD_NOT_AVAILABLE(), "No video.\n\nCheck the network.\n\nTry later.");
  // The static texts read above must now come from the other file, and the new id must be readable
  // through the static accessor.
  manager.ChangeLanguage(1);
  EXPECT_EQ(LocalizationManager::secInLocale(), "秒");
  EXPECT_EQ(LocalizationManager::cellGenerateFromInLocale(), "產自");
  EXPECT_EQ(LocalizationManager::NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE(), "鑽石不足");
  EXPECT_EQ(LocalizationManager::currentLanguageID(), 1);
}

TEST_F(LocalizationTest, TextsFollowAChangeAndADisabledOneCatchesUpWhenEnabled) {
  LocalizationManager& manager = Create();
  platform::GameObject& screen = platform::GameObject::Create("Screen");
  auto& shown = screen.AddComponent<LocalizationText>("title");
  auto& hidden = screen.AddChild("Hidden").AddComponent<LocalizationText>("title");
  hidden.SetEnabled(false);
  hidden.SetEnabled(true);
  hidden.SetEnabled(true);
  // One registration each for shown and hidden. If the repeated enable had registered again, the
  // count would be 3 and the component would be told twice of each change.
  EXPECT_EQ(manager.onLanguageChange.Count(), 2U) << "enabling again registers once";

  hidden.SetEnabled(false);
  manager.ChangeLanguage(1);
  EXPECT_EQ(shown.text, "設定");
  // Still the old text: a disabled component is not updated by the change, and fetches the current
  // language only when it is enabled again.
  EXPECT_EQ(hidden.text, "Settings");
  hidden.SetEnabled(true);
  EXPECT_EQ(hidden.text, "設定");
}

// The meaning of textToReplace depends on the mode: with valueReplace it is the value put into the
// text, such as "7"; with replacementText it is the part of the default text to be replaced, such
// as "#".
struct UiTextCase {
  const char* name;
  bool valueReplace;
  bool replacementText;
  const char* key;
  const char* textToReplace;
  const char* english;
  const char* chinese;
  friend std::ostream& operator<<(std::ostream& out, const UiTextCase& c) { return out << c.name; }
};

class LocalizationUITextTest : public LocalizationTest, public ::testing::WithParamInterface<UiTextCase> {};

TEST_P(LocalizationUITextTest, WritesTheTextBesideItAndFollowsAChange) {
  LocalizationManager& manager = Create();
  platform::GameObject& object = platform::GameObject::Create("Label");
  auto& label = object.AddComponent<platform::Text>();
  auto& localized = object.AddComponent<LocalizationUIText>(GetParam().key);
  localized.IsValueReplace = GetParam().valueReplace;
  localized.IsReplacementText = GetParam().replacementText;
  localized.TextToReplace = GetParam().textToReplace;
  localized.defaultText = "[#] menu";
  // The mode fields are set after the component is added, so the text has to be fetched once they
  // hold their values. The later language change needs no such call.
  localized.FetchText();
  EXPECT_EQ(label.text, GetParam().english);
  manager.ChangeLanguage(1);
  EXPECT_EQ(label.text, GetParam().chinese);
}

// In ReplacementText mode each update starts from the default text: after "[Settings] menu" there
// is no "#" left in the label, yet the change still gives "[設定] menu". An empty part to replace
// leaves the default text alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, LocalizationUITextTest,
    ::testing::Values(UiTextCase{"Plain", false, false, "title", "", "Settings", "設定"},
                      UiTextCase{"ValueReplace", true, false, "reward", "7", "You got 7 (7)", "你獲得了 7"},
                      UiTextCase{"ReplacementText", false, true, "title", "#", "[Settings] menu", "[設定] menu"},
                      UiTextCase{"EmptyPartToReplace", false, true, "title", "", "[#] menu", "[#] menu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ASecondManagerRemovesItself) {
  LocalizationManager& first = Create();
  Create();
  // The extra manager is counted only after a frame has run, by which time its removal must be
  // done. The instance must still be the first one.
  StepFrame();
  EXPECT_EQ(LocalizationManager::Instance(), &first);
  EXPECT_EQ(world().FindObjectsOfType<LocalizationManager>().size(), 1U);
}

// An entry's index must equal its position, since ids are used to pick from the list: a lone entry
// with index 1 sits at position 0 and is refused. An empty list is refused as well.
TEST_F(LocalizationTest, TheLanguageListMustBeInIdOrder) {
  EXPECT_THROW(Create("en", {{.languageTitle = "English", .index = 1, .fileName = "english", .fileNameForFacts = ""}}),
               std::invalid_argument);
  EXPECT_THROW(Create("en", {}), std::invalid_argument);
}

struct FileCase {
  const char* name;
  const char* text;
  std::vector<std::pair<std::string, std::string>> expected;
  const char* logged;  // an error line the load writes, or null
  friend std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }
};

class LanguageFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(LanguageFileTest, ReadsKeyTabTextLines) {
  // This suite does not use the fixture above, so it turns the switch on itself.
  platform::MyDebug::IsDebugOn() = true;
  testsupport::LogCapture log;
  const Language language = Language::Parse(GetParam().text, 3, "test");
  EXPECT_EQ(language.index, 3);
  // The equal size together with finding each expected key means that no extra entry can slip in.
  EXPECT_EQ(language.KeyValues.size(), GetParam().expected.size());
  for (const auto& [key, text] : GetParam().expected) {
    const auto found = language.KeyValues.find(key);
    ASSERT_NE(found, language.KeyValues.end()) << key;
    EXPECT_EQ(found->second, text) << key;
  }
  if (GetParam().logged != nullptr) {
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, GetParam().logged));
  } else {
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileTest,
    ::testing::Values(
        FileCase{"EmptyLinesAndWindowsLineEnds", "a\tone\r\n\r\n\nb\ttwo", {{"a", "one"}, {"b", "two"}}, nullptr},
        FileCase{"FurtherFieldsIgnored", "a\tone\tnote\tmore\n", {{"a", "one"}}, nullptr},
        FileCase{"EmptyKeySkipped", "\torphan\na\tone\n", {{"a", "one"}}, nullptr},
        FileCase{"EmptyText", "a\t\n", {{"a", ""}}, nullptr},
        FileCase{"LineBreakKeptUntilLookup", "a\tx\\ny\n", {{"a", "x\\ny"}}, nullptr},
        FileCase{"DuplicateKeepsTheFirst",
                 "a\tfirst\nb\tb\na\tsecond\n",
                 {{"a", "first"}, {"b", "b"}},
                 "Duplicate key : a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFileErrorTest, ALineWithoutATabNamesTheFileAndLine) {
  try {
    Language::Parse("a\tone\n\nno tab here\n", 0, "english");
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "language file 'english': line 3 has no tab; each line is a key, a tab and its text");
  }
}

}  // namespace
