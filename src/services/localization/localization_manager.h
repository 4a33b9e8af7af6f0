#pragma once
// Every text the player reads, by key, in the chosen language.
//
// One manager lives for the whole run (it survives scene loads; a second one
// destroys its own object). When it wakes it chooses the language — the id
// saved under "currentLanguageID", detected from the device on the first
// launch, 0 when no list entry carries the saved id — loads that language's
// file and refreshes the derived texts. ChangeLanguage() switches and then
// calls onLanguageChange, where localized texts refresh themselves.
//
//   LocalizationManager::Live().GetText("popup_t58")
//   LocalizationManager::Live().GetText("popup_t31", "25")               // "<value>"
//   LocalizationManager::Live().GetDirectTextWithReplacementOption(
//       "store_popup_confirmation_cells", "<v1>", cells, "<v2>", price)
//
// Keys are written as literals in these calls (and in the constructors of
// LocalizationText and LocalizationUIText): a content test reads them from
// the source and checks every language file holds each one. A missing key
// never stops the game: it is logged and reads as empty text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/built_in_resources.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "services/localization/language.h"
#include "services/localization/language_info.h"

namespace platform {
class Device;
}

class LocalizationManager final : public platform::Component {
 public:
  // The live manager of the run; empty before one exists and once it is gone.
  static platform::Ref<LocalizationManager>& Instance();

  // Derived texts other parts read; empty until the first language of the
  // run is set.
  static std::string& secInLocale();                         // "second_t1"
  static std::string& cellGenerateFromInLocale();            // "upgrade_t8"
  static std::string& AD_NOT_AVAILABLE();                    // "popup_t6", "popup_t7", "popup_t8", blank lines between
  static std::string& NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE();  // "popup_not_enough_diamonds"

  // The live manager; std::logic_error when there is none.
  static LocalizationManager& Live();

  // The device (for its system language) belongs to the app and outlives
  // the manager. std::invalid_argument when the list is empty or an entry's
  // index is not its position.
  LocalizationManager(platform::BuiltInResources resources, const platform::Device& device,
                      std::vector<LanguageInfo> languageInfos = DefaultLanguageInfos());

  Language currentLanguage;
  LanguageInfo currentLanguageInfo;
  const std::vector<LanguageInfo>& languageInfos() const { return languageInfos_; }
  // The texts to refresh after a language change.
  platform::Event<> onLanguageChange;
  // Registers the owner's refresh with onLanguageChange, replacing an earlier
  // registration of the same owner, so enabling twice registers once.
  void SubscribeOnce(const platform::Object& owner, std::function<void()> refresh);
  // Drops the owner's registration, when a manager is still live.
  static void Unsubscribe(const platform::Object& owner);

  // The saved id; -1 until a language has been chosen.
  static int currentLanguageID();
  static void currentLanguageID(int id);

  // Saves 1 on a traditional-Chinese device, else 0.
  void DetectLanguageAndSetIt();
  // Saves 0 when no entry carries the saved id; loads the saved id's file.
  void UpdateLanguage();
  Language LoadLanguageFromFile(const LanguageInfo& languageInfo) const;
  void AfterLanguageSet();
  // The settings screen passes the position of the chosen entry.
  void ChangeLanguage(int ID);

  std::string GetDirectText(const std::string& key) const;
  std::string GetText(const std::string& key) const;
  // Every "<value>", then every "<VALUE>", replaced by value unless it is empty.
  std::string GetText(const std::string& key, const std::string& value) const;
  // Each placeholder in turn replaced everywhere by its value; lists of
  // unequal length (or empty ones) leave the text as it is.
  std::string GetDirectTextWithReplacementOption(const std::string& key, const std::vector<std::string>& k1,
                                                 const std::vector<std::string>& v1) const;
  std::string GetDirectTextWithReplacementOption(const std::string& key, const std::string& k1,
                                                 const std::string& v1) const;
  std::string GetDirectTextWithReplacementOption(const std::string& key, const std::string& k1, const std::string& v1,
                                                 const std::string& k2, const std::string& v2) const;

  // Every backslash-"n" pair becomes a line break.
  static std::string FixStringNewLine(std::string s);

  // Whether a language tag ("zh-TW", "zh-Hant-HK") names traditional Chinese.
  static bool IsTraditionalChinese(const std::string& languageTag);

 protected:
  void Awake() override;

 private:
  // The key's text with line breaks fixed, or nothing (logged) when missing.
  std::optional<std::string> Lookup(const std::string& key) const;

  platform::BuiltInResources resources_;
  const platform::Device& device_;
  std::vector<LanguageInfo> languageInfos_;
};
