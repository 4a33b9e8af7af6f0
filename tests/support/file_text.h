#pragma once
// Whole-file reads and writes for tests that prepare or inspect files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
// Creates the file's folders and writes the bytes.
void WriteText(const std::filesystem::path& file, std::string_view text);
// Every file below the folder, as paths relative to it with '/', sorted.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder);
// The copies of the file that the game kept aside as unreadable, by name.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file);

}  // namespace testsupport
