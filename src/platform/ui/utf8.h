#pragma once
// Reading UTF-8 text one character at a time, as line breaking and font
// fallback need it.

#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the character at text[i] and moves i past it; a broken sequence
// reads as U+FFFD and moves on by one byte, so bad text never stops a layout.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Scripts written without spaces (Chinese, Japanese, Korean, full-width
// forms): a line may break before and after each of their characters.
bool BreaksAnywhere(char32_t c);

}  // namespace platform
