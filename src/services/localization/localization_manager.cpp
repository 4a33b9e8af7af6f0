/*
 * Loads the chosen language and answers text lookups from it. Awake and ChangeLanguage both work
 * through the saved id: UpdateLanguage turns it into a loaded Language, then AfterLanguageSet
 * rebuilds the shared texts from that language, so the two must run in this order. The text
 * getters go through Lookup, turn a missing key into empty text and then apply their placeholder
 * replacements. The instance and the shared texts are kept in the run's context rather than in the
 * manager, so static functions can reach them without one.
 */
#include "services/localization/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/data/data_manager.h"
#include "platform/device/device.h"
#include "platform/engine/run_context.h"
#include "platform/log/my_debug.h"
#include "platform/scene/world.h"
#include "services/localization/replace_all.h"

using platform::MyDebug;

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
  // bytes, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

struct LocalizationRunState {
  platform::Ref<LocalizationManager> instance;
  std::string secInLocale;
  std::string cellGenerateFromInLocale;
  std::string adNotAvailable;
  std::string notEnoughDiamondsWithStore;
};

LocalizationRunState& RunState() { return platform::RunContext::Get<LocalizationRunState>(); }

}  // namespace

platform::Ref<LocalizationManager>& LocalizationManager::Instance() { return RunState().instance; }
std::string& LocalizationManager::secInLocale() { return RunState().secInLocale; }
std::string& LocalizationManager::cellGenerateFromInLocale() { return RunState().cellGenerateFromInLocale; }
std::string& LocalizationManager::AD_NOT_AVAILABLE() { return RunState().adNotAvailable; }
std::string& LocalizationManager::NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE() { return RunState().notEnoughDiamondsWithStore; }

// Awake fills in Instance(), so code that needs texts must run after the manager has woken.
LocalizationManager& LocalizationManager::Live() {
  LocalizationManager* live = Instance().get();
  if (live == nullptr) throw std::logic_error("no LocalizationManager in the scene; create it before localized texts");
  return *live;
}

LocalizationManager::LocalizationManager(platform::BuiltInResources resources, const platform::Device& device,
                                         std::vector<LanguageInfo> languageInfos)
    : resources_(std::move(resources)), device_(device), languageInfos_(std::move(languageInfos)) {
  // UpdateLanguage falls back to position 0, so that entry has to exist.
  if (languageInfos_.empty()) throw std::invalid_argument("the language list is empty; id 0 must be the fallback");
  for (std::size_t i = 0; i < languageInfos_.size(); ++i) {
    // UpdateLanguage uses the saved id as a position. A two-entry list with indexes 0 and 2 throws
    // at i = 1.
    if (languageInfos_[i].index != static_cast<int>(i)) {
      throw std::invalid_argument("language list: entry " + std::to_string(i) + " ('" +
                                  languageInfos_[i].languageTitle + "') has index " +
                                  std::to_string(languageInfos_[i].index) + "; entry i must have index i");
    }
  }
}

void LocalizationManager::Awake() {
  // The early return keeps a duplicate from touching the saved id or the shared texts.
  if (Instance() && Instance() != this) {
    MyDebug::Log("Duplicate instance removed for : LocalizationManager");
    platform::Destroy(gameObject());
    return;
  }
  Instance() = this;
  gameObject().DontDestroyOnLoad();
  // Detection has to come before UpdateLanguage, which would save 0 in place of -1 and so hide
  // that no language was chosen yet.
  if (currentLanguageID() == -1) DetectLanguageAndSetIt();
  UpdateLanguage();
  AfterLanguageSet();
}

int LocalizationManager::currentLanguageID() { return DataManager::Get(SavedKeys::currentLanguageId); }

void LocalizationManager::currentLanguageID(int id) { DataManager::Set(SavedKeys::currentLanguageId, id); }

// If the list has only one entry, a detected 1 is out of range and UpdateLanguage resets it to 0.
void LocalizationManager::DetectLanguageAndSetIt() {
  currentLanguageID(IsTraditionalChinese(device_.SystemLanguage()) ? 1 : 0);
}

void LocalizationManager::UpdateLanguage() {
  // Entry i has index i (checked when made), so an id is valid exactly when
  // it is a position of the list.
  const int id = currentLanguageID();
  // The corrected id is saved and then read back below: with two entries, a saved 5 becomes 0.
  if (id < 0 || id >= static_cast<int>(languageInfos_.size())) currentLanguageID(0);
  const LanguageInfo& info = languageInfos_[static_cast<std::size_t>(currentLanguageID())];
  // Parsing may throw. It finishes before either member is assigned, so the old language and its
  // info still match.
  currentLanguage = LoadLanguageFromFile(info);
  currentLanguageInfo = info;
}

Language LocalizationManager::LoadLanguageFromFile(const LanguageInfo& languageInfo) const {
  const std::string text = resources_.File(std::filesystem::path("languages") / (languageInfo.fileName + ".txt"));
  return Language::Parse(text, languageInfo.index, languageInfo.fileName);
}

void LocalizationManager::AfterLanguageSet() {
  secInLocale() = GetText("second_t1");
  cellGenerateFromInLocale() = GetText("upgrade_t8");
  AD_NOT_AVAILABLE() = GetText("popup_t6") + "\n\n" + GetText("popup_t7") + "\n\n" + GetText("popup_t8");
  NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE() = GetText("popup_not_enough_diamonds");
  MyDebug::Log("AfterLanguageSet");
}

// The id is not checked here; UpdateLanguage does that, so ChangeLanguage(7) with two entries
// saves and loads 0. The event comes last so that refreshes read the new language and the rebuilt
// shared texts.
void LocalizationManager::ChangeLanguage(int ID) {
  currentLanguageID(ID);
  UpdateLanguage();
  AfterLanguageSet();
  // One faulty text must not keep the others in the old language.
  onLanguageChange.InvokeIsolated("LocalizationManager.onLanguageChange");
}

// The owner's address identifies the registration, so Unsubscribe must be given the same object.
void LocalizationManager::SubscribeOnce(const platform::Object& owner, std::function<void()> refresh) {
  onLanguageChange.Remove(&owner);
  onLanguageChange.Add(&owner, std::move(refresh));
}

// Reads Instance() instead of Live(), because a text may be disabled after the manager is gone and
// must not throw then.
void LocalizationManager::Unsubscribe(const platform::Object& owner) {
  if (LocalizationManager* live = Instance().get()) live->onLanguageChange.Remove(&owner);
}

std::optional<std::string> LocalizationManager::Lookup(const std::string& key) const {
  const auto found = currentLanguage.KeyValues.find(key);
  if (found == currentLanguage.KeyValues.end()) {
    MyDebug::LogError("text key '" + key + "' is not in language file '" + currentLanguageInfo.fileName + "'");
    MyDebug::LogError("Error key : " + key);
    return std::nullopt;
  }
  return FixStringNewLine(found->second);
}

std::string LocalizationManager::GetDirectText(const std::string& key) const { return Lookup(key).value_or(""); }

std::string LocalizationManager::GetText(const std::string& key) const { return FixStringNewLine(GetText(key, "")); }

// With value "25", "<value> of <VALUE>" becomes "25 of 25". An empty value returns early, leaving
// the placeholders visible in the text.
std::string LocalizationManager::GetText(const std::string& key, const std::string& value) const {
  std::string text = Lookup(key).value_or("");
  if (value.empty()) return text;
  return ReplaceAll(ReplaceAll(std::move(text), "<value>", value), "<VALUE>", value);
}

std::string LocalizationManager::GetDirectTextWithReplacementOption(const std::string& key,
                                                                    const std::vector<std::string>& k1,
                                                                    const std::vector<std::string>& v1) const {
  std::string text = Lookup(key).value_or("");
  if (k1.empty() || k1.size() != v1.size()) return text;
  // Each pass works on the result of the one before, so order matters: with "<v1>" replaced by
  // "<v2>" and then "<v2>" by "7", the text "<v1>" ends as "7".
  for (std::size_t i = 0; i < k1.size(); ++i) text = ReplaceAll(std::move(text), k1[i], v1[i]);
  return text;
}

std::string LocalizationManager::GetDirectTextWithReplacementOption(const std::string& key, const std::string& k1,
                                                                    const std::string& v1) const {
  return GetDirectTextWithReplacementOption(key, std::vector<std::string>{k1}, std::vector<std::string>{v1});
}

std::string LocalizationManager::GetDirectTextWithReplacementOption(const std::string& key, const std::string& k1,
                                                                    const std::string& v1, const std::string& k2,
                                                                    const std::string& v2) const {
  return GetDirectTextWithReplacementOption(key, std::vector<std::string>{k1, k2}, std::vector<std::string>{v1, v2});
}

std::string LocalizationManager::FixStringNewLine(std::string s) { return ReplaceAll(std::move(s), "\\n", "\n"); }

// Splits the tag at "-" or "_" and compares in lower case, so "zh_TW" gives "zh", "tw" and is
// true. The script is tested before the region: "zh-Hans-HK" is false despite "hk".
bool LocalizationManager::IsTraditionalChinese(const std::string& languageTag) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = languageTag.find_first_of("-_", start);
    // For the last part end is npos; the oversized length is cut by substr to what remains. An
    // empty tag still yields one empty part, so front() is valid.
    parts.push_back(Lower(std::string_view(languageTag).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (parts.front() != "zh") return false;
  // A script says it outright; otherwise the regions that write traditional.
  for (const std::string& part : parts) {
    if (part == "hant") return true;
    if (part == "hans") return false;
  }
  return std::any_of(parts.begin() + 1, parts.end(),
                     [](const std::string& part) { return part == "tw" || part == "hk" || part == "mo"; });
}
