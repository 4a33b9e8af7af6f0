#pragma once
// Writes small zip archives for tests, and reports how their entries are stored.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

// The zip's bytes, entries deflated unless `compressed` is false.
std::string MakeZip(const std::vector<ZipEntry>& entries, bool compressed = true);
// Bytes that deflating does not shrink, the same on every call.
std::string Incompressible(std::size_t size);
// Whether every entry of the zip file is stored without compression.
bool AllEntriesStored(const std::filesystem::path& file);

}  // namespace testsupport
