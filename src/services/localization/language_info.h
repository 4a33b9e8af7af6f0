#pragma once
// One entry of the language list. Entry i has index i; id 0 is the fallback
// language and id 1 the one chosen on traditional-Chinese devices.

#include <string>
#include <vector>

struct LanguageInfo {
  std::string languageTitle;  // as the settings screen lists it
  int index = 0;
  // The language file: content/languages/<fileName>.txt.
  std::string fileName;
  // The body facts of this language, in the same format and folder.
  std::string fileNameForFacts;
};

// The languages the game ships with, in id order.
std::vector<LanguageInfo> DefaultLanguageInfos();
