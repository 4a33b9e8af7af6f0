/*
 * Builds the shipped language list; each index must equal its position, or LocalizationManager's
 * constructor throws when given this list.
 */
#include "services/localization/language_info.h"

std::vector<LanguageInfo> DefaultLanguageInfos() {
  return {
      {.languageTitle = "English", .index = 0, .fileName = "english", .fileNameForFacts = "facts_english"},
      {.languageTitle = "繁體中文",
       .index = 1,
       .fileName = "chinese_traditional",
       .fileNameForFacts = "facts_chinese_traditional"},
  };
}
