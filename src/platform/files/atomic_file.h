#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, reach the disk, and are renamed over it.
// A reader sees the old content or the new, never a mix.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Creates the file's folder when missing; an empty text on success, else the reason.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
