#pragma once
// One loaded language: every text of its language file by key.
//
// The file format: the text is split at every "\n" (a "\r" before it is
// dropped, so files saved with Windows line ends read alike); empty lines
// are skipped; each line is a key, a tab and the text, and any further
// tab-separated fields are ignored. A line whose key is empty is skipped. A
// key met a second time keeps its first text and is reported as
// "Duplicate key : <key>" in the diagnostic error log. Inside a text the two
// characters backslash and "n" stand for a line break; they are turned into
// one when the text is looked up, not here.

#include <string>
#include <string_view>
#include <unordered_map>

class Language {
 public:
  std::unordered_map<std::string, std::string> KeyValues;
  int index = 0;

  // std::invalid_argument naming the file and the line when a line has no
  // tab: language files are built in, so that is a fault of the build.
  static Language Parse(std::string_view text, int index, std::string_view fileName);
};
