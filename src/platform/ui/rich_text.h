#pragma once
// The markup texts may carry: <color=…> and <size=…>, each closed by its own
// </color> or </size>, nesting freely. The text is split into runs of one
// colour and one size that the renderer draws one after the other.
//
// Colour values are those of ParseColor, bare or in single or double quotes
// (<color='#00FF00'>). A size is a number of canvas units (<size=45>) or a
// percentage of the enclosing size (<size=150%>). A tag left open applies to
// the end of the text. Anything else that looks like a tag — an unknown name,
// an unreadable value, a closing tag with nothing open — is ordinary text.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"

namespace platform {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);

// The text without markup, as ParseRichText reads it.
std::string StripRichText(std::string_view text);

std::ostream& operator<<(std::ostream& os, const TextRun& run);

}  // namespace platform
