#pragma once
// A file the game cannot read is never simply replaced: it is renamed beside
// itself as "<name>.unreadable-<n>", n the first number not yet taken, so a
// player or an operator can still look at what it held.

#include <filesystem>
#include <string>

namespace platform {

// The name the file now has; empty, with the reason in `error`, when it could
// not be renamed.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error);

}  // namespace platform
