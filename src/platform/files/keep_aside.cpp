/*
 * Counts up from 1 to a free name, then renames the file to it.
 */
#include "platform/files/keep_aside.h"

namespace platform {

std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error) {
  const std::string stem = file.string() + ".unreadable-";
  std::filesystem::path target;
  std::error_code ignored;
  // The empty target forces a first pass; with 1 and 2 taken, the loop stops at 3.
  for (int n = 1; target.empty() || std::filesystem::exists(target, ignored); ++n) target = stem + std::to_string(n);
  std::error_code renameError;
  std::filesystem::rename(file, target, renameError);
  if (!renameError) return target;
  error = "cannot keep " + file.string() + " aside: " + renameError.message();
  return {};
}

}  // namespace platform
