/*
 * Turns the printed form of a test case into a name made of letters, digits and underscores.
 * CaseName strips matching quotes and notes blanks at the ends; Words splits the rest into words
 * and joins them, asking Spelled for the word of each sign.
 */
#include "support/case_name.h"

#include <cctype>
#include <vector>

namespace testsupport {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Leaves `at` on the sign's last byte, since the caller's loop then adds one; this matters for the
// multiplication sign, two bytes in UTF-8. An unknown sign gives an empty word and only separates.
std::string_view Spelled(std::string_view text, std::size_t& at) {
  struct Sign {
    std::string_view sign;
    std::string_view word;
  };
  static constexpr Sign kSigns[] = {{"+", "Plus"},    {"-", "Minus"}, {"%", "Percent"}, {"#", "Hash"},
                                    {"@", "At"},      {"*", "Times"}, {"\u00d7", "Times"}, {"/", "Over"},
                                    {"<", "Less"},    {">", "More"},  {"=", "Is"},       {"&", "And"},
                                    {"?", "Query"},   {"~", "Tilde"}, {".", "Dot"},      {",", "Comma"},
                                    {":", "Colon"}};
  for (const Sign& sign : kSigns) {
    if (text.substr(at).starts_with(sign.sign)) {
      at += sign.sign.size() - 1;
      return sign.word;
    }
  }
  return {};
}

// "1,5-3" becomes the words 1, Comma, 5, Minus, 3, and so 1Comma5Minus3.
std::string Words(std::string_view text) {
  std::vector<std::string> words(1);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const bool betweenDigits = at > 0 && at + 1 < text.size() && IsDigit(text[at - 1]) && IsDigit(text[at + 1]);
    if (IsWordChar(c)) {
      words.back() += c;
    } else if (c == '.' && betweenDigits) {
      words.back() += '_';
    } else if ((c == ',' || c == '.' || c == ':') && (at + 1 == text.size() || text[at + 1] == ' ') &&
               !words.back().empty()) {
      words.emplace_back();  // the end of a clause or a sentence, not a sign
    } else {
      std::size_t end = at;
      const std::string_view word = Spelled(text, end);
      if (!words.back().empty()) words.emplace_back();
      if (!word.empty()) {
        words.back() = word;
        words.emplace_back();
        at = end;
      }
    }
  }
  std::string name;
  for (std::string& word : words) {
    if (word.empty()) continue;
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    // Keeps "1 2" (1_2) apart from "12".
    if (!name.empty() && IsDigit(name.back()) && IsDigit(word[0])) name += '_';
    name += word;
  }
  return name;
}

}  // namespace

std::string CaseName(std::string_view text) {
  const char quote = text.empty() ? '\0' : text.front();
  if (text.size() < 2 || (quote != '"' && quote != '\'') || text.back() != quote) {
    const std::string name = Words(text);
    return name.empty() ? "Empty" : name;
  }
  // A quoted text: blanks at either end are told apart, as a test of trimming needs.
  const std::string_view inner = text.substr(1, text.size() - 2);
  if (inner.empty()) return "Empty";
  const std::size_t first = inner.find_first_not_of(' ');
  if (first == std::string_view::npos) return "Blank";
  const std::size_t last = inner.find_last_not_of(' ');
  const std::string name = Words(inner.substr(first, last - first + 1));
  // For " 2-15" first is 1 and last is 4 of 5 characters: Space in front, none behind.
  return (first > 0 ? "Space" : "") + (name.empty() ? "Empty" : name) + (last + 1 < inner.size() ? "Space" : "");
}

}  // namespace testsupport
