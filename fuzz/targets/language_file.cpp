// A language file: key, tab, text per line.
#include <stdexcept>

#include "fuzz_targets.h"
#include "services/localization/language.h"

namespace fuzz {

void LanguageFile(Input input) {
  BeginInput();
  try {
    const Language language = Language::Parse(Text(input), 0, "fuzz.txt");
    for (const auto& [key, text] : language.KeyValues) (void)language.KeyValues.at(key);
  } catch (const std::invalid_argument&) {
    // A line without a tab: the files are built in, so the build reports it.
  }
}

}  // namespace fuzz
