/*
 * Parses a language file's text into a table of keys and texts, line by line, and throws at the
 * first non-empty line without a tab.
 */
#include "services/localization/language.h"

#include <stdexcept>

#include "platform/log/my_debug.h"

Language Language::Parse(std::string_view text, int index, std::string_view fileName) {
  Language language;
  language.index = index;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines are skipped, so the error names the line's real position in the
    // file.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;

    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      throw std::invalid_argument("language file '" + std::string(fileName) + "': line " + std::to_string(lineNumber) +
                                  " has no tab; each line is a key, a tab and its text");
    }
    const std::string_view key = line.substr(0, tab);
    if (key.empty()) continue;
    const std::string_view rest = line.substr(tab + 1);
    // Anything after a second tab is dropped; without one, find gives npos and the whole rest is
    // kept.
    const std::string_view value = rest.substr(0, rest.find('\t'));
    // emplace leaves an existing entry alone, so the first text wins.
    if (!language.KeyValues.emplace(key, value).second) {
      platform::MyDebug::LogError("Duplicate key : " + std::string(key));
    }
  }
  return language;
}
