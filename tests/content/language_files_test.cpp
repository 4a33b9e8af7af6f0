// The shipped language files must read cleanly and hold every text key the
// game uses: the literal keys of the source (lookups and localized text
// components) and the name keys of the model catalogue, each with the same
// placeholders in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/data/model_catalogue_loader.h"
#include "platform/files/built_in_resources.h"
#include "platform/log/my_debug.h"
#include "services/localization/language.h"
#include "services/localization/language_info.h"
#include "support/file_text.h"
#include "support/log_capture.h"

namespace {

// One key the game looks up and where it came from. The origin is only used in failure messages,
// and the same key may be listed many times.
struct UsedKey {
  std::string key;
  std::string where;
};

// Keys written as the first argument of a lookup or of a localized text's
// constructor, the one form the game uses for a key in code.
std::vector<UsedKey> KeysInSource() {
  // Each entry ends with its opening parenthesis, so a match must be the full name up to there and
  // the first argument starts right after it.
  static constexpr std::string_view kCalls[] = {
      "GetText(",
      "GetDirectText(",
      "GetDirectTextWithReplacementOption(",
      "AddComponent<LocalizationText>(",
      "AddComponent<LocalizationUIText>(",
  };
  const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  std::vector<UsedKey> keys;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(QUILLORY_SOURCE_DIR) / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string text = testsupport::ReadText(entry.path());
    for (std::string_view call : kCalls) {
      // The search resumes one character past the last match, so every `continue` below still
      // moves forward.
      for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        // A letter, digit or underscore just before the match means it is the tail of a longer
        // name, as in "MyGetText(".
        if (at > 0 && isName(text[at - 1])) continue;  // GetTextWidth( and the like
        // Newlines are skipped too, so a key wrapped onto the next line is found. An argument that
        // doesn't open with a quote, such as a variable or a declaration's parameter type, gives
        // no key.
        const std::size_t open = text.find_first_not_of(" \t\n", at + call.size());
        if (open == std::string::npos || text[open] != '"') continue;
        const std::size_t close = text.find('"', open + 1);
        // For GetText("second_t1") at position 0, open is 8 and close is 18, so the key is the 18
        // - 8 - 1 = 9 characters between the quotes.
        keys.push_back({text.substr(open + 1, close - open - 1), entry.path().filename().string()});
      }
    }
  }
  return keys;
}

std::vector<UsedKey> KeysInCatalogue() {
  std::vector<UsedKey> keys;
  const CharacterViseModelData catalogue = LoadModelCatalogue(std::filesystem::path(QUILLORY_CONTENT_DIR) / "models");
  for (const auto& model : catalogue.modelInfos) {
    keys.push_back({model->modelNameLocaleKey, "catalogue"});
    for (const auto& record : model->validationsData) {
      // All three keys are added without a check for empty ones, so each has to be found in the
      // language files.
      for (const std::string* key : {&record->localeKeyForElementName, &record->localeKeyForUpperElementName,
                                     &record->localeKeyForLowerElementName}) {
        keys.push_back({*key, "catalogue " + record->elementnName()});
      }
    }
  }
  return keys;
}

// "<v>", "<v1>", "<value>" …: a name of letters and digits in angle
// brackets; markup tags carry '=' or '/', so they never count.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  // Resuming just after the '<' rather than after the '>' finds a placeholder behind a stray
  // bracket: in "a < b <v>" the first try yields " b <v", which is rejected, and the second yields
  // "v".
  for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open + 1);
    // With no '>' after this '<', no later '<' can have one either.
    if (close == std::string::npos) break;
    // An empty name has to be skipped here, because front() below needs at least one character.
    if (close == open + 1) continue;
    const std::string_view name(text.data() + open + 1, close - open - 1);
    const bool plain =
        std::isalpha(static_cast<unsigned char>(name.front())) != 0 &&
        std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    // Being a set, the result ignores order and repeats, so a translation may move a placeholder
    // or use it twice.
    if (plain) found.insert(text.substr(open, close - open + 1));
  }
  return found;
}

// Every shipped language file (or facts file) by name; a format error throws.
std::map<std::string, Language> Files(std::string LanguageInfo::*file = &LanguageInfo::fileName) {
  std::map<std::string, Language> read;
  const platform::BuiltInResources resources(QUILLORY_CONTENT_DIR);
  for (const LanguageInfo& info : DefaultLanguageInfos()) {
    // The member pointer chooses which file name is read, so texts and facts share this loop.
    const std::string& name = info.*file;
    const std::string text = resources.File(std::filesystem::path("languages") / (name + ".txt"));
    read.emplace(name, Language::Parse(text, info.index, name));
  }
  return read;
}

TEST(LanguageFilesTest, EveryFileReadsWithoutDuplicates) {
  platform::MyDebug::IsDebugOn() = true;
  // The capture has to exist before the files are parsed, or the errors logged meanwhile would not
  // be counted.
  testsupport::LogCapture log;
  EXPECT_NO_THROW(Files());
  EXPECT_NO_THROW(Files(&LanguageInfo::fileNameForFacts));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "a duplicate key is reported as an error";
}

TEST(LanguageFilesTest, EveryKeyTheGameUsesIsInEveryFile) {
  std::vector<UsedKey> used = KeysInSource();
  // Without this check, a scan that found nothing would let the test pass with no source key
  // tested.
  ASSERT_TRUE(std::any_of(used.begin(), used.end(), [](const UsedKey& k) { return k.key == "second_t1"; }))
      << "the scan no longer finds the manager's own lookups";
  for (UsedKey& key : KeysInCatalogue()) used.push_back(std::move(key));
  for (const auto& [file, language] : Files()) {
    for (const UsedKey& key : used) {
      EXPECT_TRUE(language.KeyValues.contains(key.key)) << file << " lacks '" << key.key << "' (" << key.where << ")";
    }
  }
}

// The facts shown beside an element are keyed by it: "fact_male_heart".
TEST(LanguageFilesTest, EveryElementHasAFactInEveryFactsFile) {
  const CharacterViseModelData catalogue = LoadModelCatalogue(std::filesystem::path(QUILLORY_CONTENT_DIR) / "models");
  for (const auto& [file, facts] : Files(&LanguageInfo::fileNameForFacts)) {
    for (const auto& model : catalogue.modelInfos) {
      for (const auto& record : model->validationsData) {
        // The whole key is lowered, so the facts files must spell their keys in lower case.
        std::string key = "fact_" + ToString(record->elementType);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(facts.KeyValues.contains(key)) << file << " lacks '" << key << "'";
      }
    }
  }
}

// One kind of language file: the texts or the facts.
struct FileKind {
  const char* name;
  std::string LanguageInfo::*file;
  // GoogleTest uses this to print the parameter in its messages instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const FileKind& kind) { return os << kind.name; }
};

class LanguageParityTest : public ::testing::TestWithParam<FileKind> {};

// Equal key counts plus every fallback key being present prove that the key sets are the same, so
// an extra key fails as well as a lacking one.
TEST_P(LanguageParityTest, EveryFileHasTheFallbacksKeysWithTheSamePlaceholders) {
  const std::map<std::string, Language> files = Files(GetParam().file);
  // The fallback is the first entry of the language list. The map is sorted by file name, so its
  // own first entry could be another language.
  const Language& fallback = files.at(DefaultLanguageInfos().front().*GetParam().file);
  for (const auto& [file, language] : files) {
    EXPECT_EQ(language.KeyValues.size(), fallback.KeyValues.size()) << file;
    for (const auto& [key, text] : fallback.KeyValues) {
      const auto found = language.KeyValues.find(key);
      if (found == language.KeyValues.end()) {
        ADD_FAILURE() << file << " lacks '" << key << "'";
        // The checks below dereference the iterator, which must not happen at end().
        continue;
      }
      EXPECT_FALSE(found->second.empty()) << file << " '" << key << "'";
      EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << file << " '" << key << "'";
    }
  }
}

// The last argument names each case after its kind, and GoogleTest needs those names to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, LanguageParityTest,
                         ::testing::Values(FileKind{"Texts", &LanguageInfo::fileName},
                                           FileKind{"Facts", &LanguageInfo::fileNameForFacts}),
                         [](const testing::TestParamInfo<FileKind>& info) { return std::string(info.param.name); });

}  // namespace
