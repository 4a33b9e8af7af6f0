#pragma once
// A downloaded asset archive: a zip file whose entries the game reads by
// name, straight from the archive, never unpacked to disk. An archive with an
// entry that names a place outside its folder ("../x", "/x", "C:x") is
// refused when opened, so no such name ever reaches a caller.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace platform {

class AssetArchive {
 public:
  // The most one entry may hold. An archive whose directory declares more
  // for an entry is refused when opened: reading it, or rewriting it
  // uncompressed, would fill memory or disk from a few hundred bytes.
  static constexpr std::uint64_t kMaxEntryBytes = 256ULL << 20;

  ~AssetArchive();
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  // The archive, or nullptr with the reason in `error` when the file is not a
  // readable zip or one of its entry names is unsafe.
  static std::unique_ptr<AssetArchive> Open(const std::filesystem::path& file, std::string& error);

  const std::filesystem::path& File() const { return file_; }
  const std::vector<std::string>& EntryNames() const { return names_; }
  bool Contains(std::string_view name) const;
  // The entry's bytes; nothing when there is no such entry or it cannot be read.
  std::optional<std::string> Read(std::string_view name) const;

 private:
  AssetArchive(std::filesystem::path file, zip* handle, std::vector<std::string> names);

  std::filesystem::path file_;
  zip* handle_;
  std::vector<std::string> names_;
};

// Whether a zip entry's name stays inside the folder it would be unpacked in.
bool IsSafeEntryName(std::string_view name);

// Rewrites the zip so that every entry is stored uncompressed; an empty text
// on success, else the reason.
std::string StoreUncompressed(const std::filesystem::path& file);

}  // namespace platform
