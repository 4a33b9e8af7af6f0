#pragma once
// How a data file's stored copy is named and written: the file name is the
// logical name's UTF-8 bytes as upper-case hexadecimal, two digits a byte
// ("abc" -> "616263"); the content is the text's UTF-8 bytes in standard
// Base64 (with padding), on one line.

#include <optional>
#include <string>
#include <string_view>

std::string HexFileName(std::string_view logicalName);

std::string ToBase64(std::string_view bytes);
// The decoded bytes, or nothing when the text is not standard Base64.
// White space at the end (a newline left by an editor) is ignored.
std::optional<std::string> FromBase64(std::string_view text);
