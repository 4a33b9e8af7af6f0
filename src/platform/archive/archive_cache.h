#pragma once
// The on-disk cache of downloadable asset archives. An archive is asked for
// by (address, 128-bit version, checksum); a version already cached is
// answered from disk without any network traffic, any other is downloaded
// with progress and stored under that version. Layout, in the data folder:
//
//   _AppCache/<name>/<version>/archive.zip
//
// <name> is the file name of the address without its extension, sanitised;
// <version> the 32 hexadecimal digits. Several versions of one name coexist;
// an older version stays when a newer one is downloaded. The cache keeps a
// bounded size: past it, the versions used longest ago go first. What a
// killed download left is removed when the cache opens.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/archive/asset_archive.h"
#include "platform/archive/hash128.h"
#include "platform/net/web_client.h"

namespace platform {

struct ArchiveCacheSettings {
  // Off: a downloaded archive is rewritten with every entry stored
  // uncompressed, so reading it later costs no inflating.
  bool compressed = true;
  double deadlineSeconds = 600;  // one download, from its start
  // All cached versions together; also the cap of a download whose size is
  // not declared.
  std::uint64_t maxBytes = 256 * kMebibyte;
};

// What the list naming an archive says about its download.
struct ArchiveDownloadOptions {
  // The listed size; the download may pass it by a quarter and 1 MiB, and
  // never the cache's bound. 0: not declared.
  std::uint64_t declaredBytes = 0;
  // The deployment's own address: it may be a local file (see WebClient).
  bool localFiles = false;
};

// One version an entry of the archive list uses.
struct ArchiveVersion {
  std::string address;
  Hash128 version;
};

enum class ArchiveError {
  None,
  Network,           // the transfer failed (see the web request's errors)
  Http,              // the server answered 400 or above
  InvalidAddress,    // the address names no file to take the cache name from
  InvalidArchive,    // not a readable zip, or an entry names a place outside its folder
  ChecksumMismatch,  // the downloaded file's CRC-32 is not the one asked for
  Storage,           // the cache folder cannot be written
  Deadline,          // the download did not end within its deadline
  TooLarge,          // the download passed its size cap; nothing was kept
};
std::ostream& operator<<(std::ostream& out, ArchiveError error);

class ArchiveRequest {
 public:
  ArchiveRequest();
  ~ArchiveRequest();  // cancels a download still running
  ArchiveRequest(ArchiveRequest&&) noexcept;
  ArchiveRequest& operator=(ArchiveRequest&&) noexcept;

  bool IsDone() const;
  bool Succeeded() const;
  // 0 to 1, never decreasing; 1 once done with success.
  double Progress() const;
  ArchiveError Error() const;
  long StatusCode() const;  // the HTTP status of a download; 0 otherwise
  const std::string& ErrorText() const;
  // Whether the answer came from the cache without a download.
  bool FromCache() const;
  // The archive once done with success; it stays usable after the request goes.
  std::shared_ptr<AssetArchive> Archive() const;

 private:
  friend class ArchiveCache;
  struct State;
  std::unique_ptr<State> state_;
};

class ArchiveCache {
 public:
  // Removes what interrupted downloads left.
  ArchiveCache(const std::filesystem::path& dataFolder, WebClient& web, ArchiveCacheSettings settings = {});

  // The cache folder exists and can be used.
  bool IsReady() const { return ready_; }
  const std::filesystem::path& Folder() const { return folder_; }
  void SetCompressed(bool compressed) { settings_.compressed = compressed; }

  // Answered at once from the cache when the version is there (or at once
  // with an error when the address names no file); otherwise completes when
  // the download has been checked and stored. A checksum of 0 is not checked.
  ArchiveRequest Request(const std::string& address, const Hash128& version, std::uint32_t checksum = 0,
                         const ArchiveDownloadOptions& options = {});
  bool IsVersionCached(const std::string& address, const Hash128& version) const;

  // Removes every cached version none of `inUse` names (a download still
  // running is left alone); the number removed.
  int RemoveUnused(const std::vector<ArchiveVersion>& inUse);
  // The bytes of every cached archive together.
  std::uint64_t CachedBytes() const;

  // The cache name for an address, or nothing (with the reason) when the
  // address's file name is empty, "." or "..".
  static std::optional<std::string> NameFromAddress(const std::string& address, std::string& error);

 private:
  std::optional<std::filesystem::path> VersionFolder(const std::string& address, const Hash128& version,
                                                     std::string& error) const;

  std::filesystem::path folder_;
  WebClient& web_;
  ArchiveCacheSettings settings_;
  bool ready_ = false;
};

}  // namespace platform
