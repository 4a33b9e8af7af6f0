/*
 * Answers requests for archives from a folder tree on disk and fills that tree from the web.
 * Request works out the version's folder, then either opens the archive there or starts a transfer
 * into an incoming file beside it. When the transfer ends, its callback runs Store on the
 * request's state, which checks the file, gives it its final name, opens it and trims the cache.
 * The getters of the request only read that state. No index is kept: presence, size and last use
 * are read from the files themselves, the archive's write time standing for its last use.
 */
#include "platform/archive/archive_cache.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/archive/crc32.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kArchiveFile = "archive.zip";
// A download lands here and becomes kArchiveFile only once checked, so a
// version folder holding kArchiveFile always holds a good archive.
constexpr const char* kIncomingFile = "incoming.zip";

// A '%' without two hexadecimal digits after it is kept as it stands. In "a%20b" the digits 2 and
// 0 give 2 * 16 + 0 = 32, a space; the extra step of 2 and the loop's own step then pass the whole
// escape.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    int high = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
    if (text[i] == '%' && high >= 0 && low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Joined to the cache folder, an empty name or "." would mean that folder itself, and ".." the
// data folder above it.
bool IsPlainName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

std::string Hex32(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", value);
  return text;
}

// The list is complete before it is returned, so callers may delete the folders while they walk
// it. A folder that cannot be opened gives an empty list.
std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_directory(error)) found.push_back(entry.path());
  }
  return found;
}

// Matches by prefix, so a transfer's file whose name merely begins with the incoming name counts
// too.
bool HoldsIncoming(const std::filesystem::path& versionFolder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(versionFolder, error)) {
    if (entry.path().filename().string().starts_with(kIncomingFile)) return true;
  }
  return false;
}

// Calls `visit` with every <name>/<version> folder, then removes the name
// folders left empty.
template <class Visit>
void ForEachVersionFolder(const std::filesystem::path& cacheFolder, Visit visit) {
  for (const std::filesystem::path& name : Subfolders(cacheFolder)) {
    for (const std::filesystem::path& version : Subfolders(name)) visit(version);
    std::error_code ignored;
    std::filesystem::remove(name, ignored);  // only when empty
  }
}

// The parent goes only with its last version: remove fails on a folder that still holds something,
// and that failure is ignored.
void RemoveVersion(const std::filesystem::path& versionFolder) {
  std::error_code ignored;
  std::filesystem::remove_all(versionFolder, ignored);
  std::filesystem::remove(versionFolder.parent_path(), ignored);  // only when empty
}

// A kill during a download leaves incoming.zip or its transfer's part file;
// neither is ever finished, so they go when the cache opens.
int RemoveLeftovers(const std::filesystem::path& cacheFolder) {
  int removed = 0;
  ForEachVersionFolder(cacheFolder, [&](const std::filesystem::path& version) {
    std::error_code error;
    // Collected first and deleted after the walk, since whether a directory iterator notices files
    // removed under it is unspecified.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(version, error)) {
      if (entry.path().filename().string().starts_with(kIncomingFile)) leftovers.push_back(entry.path());
    }
    for (const auto& file : leftovers) removed += std::filesystem::remove(file, error) ? 1 : 0;
    // With no finished archive the folder would answer nothing, so it goes whole; the count covers
    // the unfinished files, not such folders.
    if (!std::filesystem::exists(version / kArchiveFile, error)) std::filesystem::remove_all(version, error);
  });
  return removed;
}

struct CachedVersion {
  std::filesystem::path folder;
  std::uint64_t bytes = 0;
  std::filesystem::file_time_type used;
};

std::vector<CachedVersion> CachedVersions(const std::filesystem::path& cacheFolder) {
  std::vector<CachedVersion> cached;
  for (const std::filesystem::path& name : Subfolders(cacheFolder)) {
    for (const std::filesystem::path& version : Subfolders(name)) {
      std::error_code error;
      const std::filesystem::path file = version / kArchiveFile;
      const std::uintmax_t bytes = std::filesystem::file_size(file, error);
      // A version still downloading has no archive file yet, so it is neither counted in the
      // cache's size nor open to trimming.
      if (error) continue;
      cached.push_back({version, bytes, std::filesystem::last_write_time(file, error)});
    }
  }
  return cached;
}

// Removes the versions used longest ago until the cache fits its bound;
// `keep` (the version just stored) stays.
void Trim(const std::filesystem::path& cacheFolder, std::uint64_t maxBytes, const std::filesystem::path& keep) {
  // With a bound of 256 MiB and versions of 100, 100 and 90 MiB, the total of 290 is too much;
  // removing the one used longest ago leaves 190, and the loop stops.
  std::vector<CachedVersion> cached = CachedVersions(cacheFolder);
  std::uint64_t total = 0;
  for (const CachedVersion& version : cached) total += version.bytes;
  std::sort(cached.begin(), cached.end(), [](const auto& a, const auto& b) { return a.used < b.used; });
  for (const CachedVersion& version : cached) {
    if (total <= maxBytes) break;
    // The kept version still counts in the total, so one that is larger than the bound by itself
    // pushes out the others and stays. The comparison is of path text, so `keep` must be built
    // from the same cache folder path.
    if (version.folder == keep) continue;
    RemoveVersion(version.folder);
    total -= version.bytes;
    Log::Info("ARCHIVE", "the archive cache is past its " + std::to_string(maxBytes / kMebibyte) + " MiB: removed " +
                             version.folder.parent_path().filename().string() + " " +
                             version.folder.filename().string() + ", used longest ago");
  }
}

// Marks the version as just used, for Trim.
void Touch(const std::filesystem::path& versionFolder) {
  std::error_code ignored;
  // A failure is ignored: the archive stays usable and merely looks older than it is to Trim.
  std::filesystem::last_write_time(versionFolder / kArchiveFile, std::filesystem::file_time_type::clock::now(),
                                   ignored);
}

// With a bound of 256 MiB, 8 declared MiB allow 8 + 2 + 1 = 11 MiB, while 240 would allow 301 and
// are held to 256. The first test also keeps a huge declared size out of the sum, where it could
// wrap round to a small cap.
std::uint64_t DownloadCap(std::uint64_t declaredBytes, std::uint64_t cacheBytes) {
  if (declaredBytes == 0 || declaredBytes >= cacheBytes) return cacheBytes;
  return std::min(declaredBytes + declaredBytes / 4 + kMebibyte, cacheBytes);
}

// Called for a transfer that did not succeed, so even WebError::None becomes Network: an
// ArchiveError::None here would make Store take the failure for a success.
ArchiveError FromWebError(WebError error) {
  switch (error) {
    case WebError::Http: return ArchiveError::Http;
    case WebError::Deadline: return ArchiveError::Deadline;
    case WebError::TooLarge: return ArchiveError::TooLarge;
    case WebError::None:
    case WebError::Network: break;
  }
  return ArchiveError::Network;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, ArchiveError error) {
  switch (error) {
    case ArchiveError::None: return out << "None";
    case ArchiveError::Network: return out << "Network";
    case ArchiveError::Http: return out << "Http";
    case ArchiveError::InvalidAddress: return out << "InvalidAddress";
    case ArchiveError::InvalidArchive: return out << "InvalidArchive";
    case ArchiveError::ChecksumMismatch: return out << "ChecksumMismatch";
    case ArchiveError::Storage: return out << "Storage";
    case ArchiveError::Deadline: return out << "Deadline";
    case ArchiveError::TooLarge: return out << "TooLarge";
  }
  return out << "?";
}

// --- ArchiveRequest ---

struct ArchiveRequest::State {
  std::string address;
  // The cache's folder, bound and compression setting are copied when the request is made, so a
  // later SetCompressed does not touch a download already under way.
  std::filesystem::path cacheFolder;
  std::uint64_t cacheBytes = 0;
  // Stays empty when the address names no file; the destructor then has nothing to clean.
  std::filesystem::path versionFolder;
  std::uint32_t checksum = 0;
  bool compressed = true;

  WebRequest download;
  bool done = false;
  bool fromCache = false;
  ArchiveError error = ArchiveError::None;
  // Set only by Store, so an answer from the cache leaves it 0.
  long status = 0;
  std::string errorText;
  std::shared_ptr<AssetArchive> archive;

  ~State() {
    // Once done, the folder has either its archive or has been dealt with by the failing step, so
    // there is nothing to undo.
    if (done || versionFolder.empty()) return;
    download.Cancel();  // dropped mid-download: leave no trace of this version
    Discard();
  }

  // Ends the request for good: `done` and the error are set together, and `archive` stays null.
  void Fail(ArchiveError kind, const std::string& reason) {
    done = true;
    error = kind;
    errorText = "asset archive " + address + ": " + reason;
  }

  // Opens the cached file; false (and the reason) when it is not a good archive.
  bool OpenCached(std::string& reason) {
    // A failure here does not call Fail, so the request is still open and Request can go on to
    // download the version again.
    std::unique_ptr<AssetArchive> opened = AssetArchive::Open(versionFolder / kArchiveFile, reason);
    if (!opened) return false;
    archive = std::move(opened);
    done = true;
    return true;
  }

  // Removes what a failed download left; a version folder never holds
  // anything but a checked archive.
  void Discard() {
    std::error_code ignored;
    std::filesystem::remove(versionFolder / kIncomingFile, ignored);
    // An archive already in the folder is kept and only the incoming file goes; without one,
    // remove_all also takes the transfer's other files.
    if (!std::filesystem::exists(versionFolder / kArchiveFile, ignored)) {
      std::filesystem::remove_all(versionFolder, ignored);
      std::filesystem::remove(versionFolder.parent_path(), ignored);  // only when empty
    }
  }

  // Runs once the transfer has ended, well or not. The status is taken before the outcome is
  // looked at, so a failed download still reports it.
  void Store() {
    status = download.StatusCode();
    if (!download.Succeeded()) {
      Fail(FromWebError(download.Error()), download.ErrorText());
    } else {
      CheckAndKeep();
    }
    // CheckAndKeep reports through Fail, so `error` tells the outcome of both branches above.
    if (error != ArchiveError::None) {
      Discard();
    } else {
      Trim(cacheFolder, cacheBytes, versionFolder);
    }
  }

  // The order matters. The checksum is of the file as downloaded, so it is compared before
  // StoreUncompressed changes the bytes, and the rename comes after every check, because the final
  // name is what marks a version as cached.
  void CheckAndKeep() {
    std::filesystem::path incoming = versionFolder / kIncomingFile;
    if (checksum != 0) {
      std::optional<std::uint32_t> crc = FileCrc32(incoming);
      if (!crc) return Fail(ArchiveError::Storage, "cannot read " + incoming.string());
      if (*crc != checksum)
        return Fail(ArchiveError::ChecksumMismatch,
                    "CRC-32 of the download is " + Hex32(*crc) + ", expected " + Hex32(checksum));
    }
    std::string reason;
    // Opened only as a check: the temporary archive is destroyed with the condition, so the file
    // is closed again before it is rewritten or renamed.
    if (!AssetArchive::Open(incoming, reason)) return Fail(ArchiveError::InvalidArchive, reason);
    if (!compressed) {
      reason = StoreUncompressed(incoming);
      if (!reason.empty()) return Fail(ArchiveError::Storage, reason);
    }
    std::error_code renameError;
    std::filesystem::rename(incoming, versionFolder / kArchiveFile, renameError);
    if (renameError) return Fail(ArchiveError::Storage, "cannot store in " + versionFolder.string());
    // Opened anew under the final name, so that the archive handed out refers to the lasting file;
    // this is also what sets `done` on success.
    if (!OpenCached(reason)) Fail(ArchiveError::Storage, reason);
  }
};

// Defaulted here and not in the header because destroying the unique_ptr needs the complete State,
// which only this file defines.
ArchiveRequest::ArchiveRequest() = default;
ArchiveRequest::~ArchiveRequest() = default;
ArchiveRequest::ArchiveRequest(ArchiveRequest&&) noexcept = default;
ArchiveRequest& ArchiveRequest::operator=(ArchiveRequest&&) noexcept = default;

namespace {
// ErrorText returns a reference, so a request without a state needs a string that outlives the
// call.
const std::string kNoText;
}

// A request made by default or moved from has no state. It is never done and its Error is None, so
// None alone does not mean success.
bool ArchiveRequest::IsDone() const { return state_ && state_->done; }
bool ArchiveRequest::Succeeded() const { return IsDone() && state_->error == ArchiveError::None; }
double ArchiveRequest::Progress() const {
  if (!state_) return 0;
  // An answer from the cache had no download to measure, hence the fixed 1.0; after a failure the
  // value stays where the transfer left it.
  if (state_->done) return state_->error == ArchiveError::None ? 1.0 : state_->download.Progress();
  return state_->download.Progress();
}
ArchiveError ArchiveRequest::Error() const { return state_ ? state_->error : ArchiveError::None; }
long ArchiveRequest::StatusCode() const { return state_ ? state_->status : 0; }
const std::string& ArchiveRequest::ErrorText() const { return state_ ? state_->errorText : kNoText; }
bool ArchiveRequest::FromCache() const { return state_ && state_->fromCache; }
std::shared_ptr<AssetArchive> ArchiveRequest::Archive() const { return state_ ? state_->archive : nullptr; }

// --- ArchiveCache ---

ArchiveCache::ArchiveCache(const std::filesystem::path& dataFolder, WebClient& web, ArchiveCacheSettings settings)
    : folder_(dataFolder / "_AppCache"), web_(web), settings_(settings) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  ready_ = !error && std::filesystem::is_directory(folder_, error);
  // Request does not look at `ready_`; it creates its own folder and ends with Storage when that
  // fails.
  if (!ready_) {
    Log::Error("ARCHIVE", "cannot create the archive cache " + folder_.string() + ": " + error.message());
    return;
  }
  // Must run before the first request: a running download's file looks the same as a leftover.
  if (int removed = RemoveLeftovers(folder_); removed > 0)
    Log::Info("ARCHIVE", "removed " + std::to_string(removed) + " unfinished downloads an earlier run left");
}

int ArchiveCache::RemoveUnused(const std::vector<ArchiveVersion>& inUse) {
  std::set<std::filesystem::path> wanted;
  for (const ArchiveVersion& entry : inUse) {
    std::string ignored;
    // An address that names no file has no folder in the cache, so it protects nothing and is
    // passed over.
    if (std::optional<std::filesystem::path> folder = VersionFolder(entry.address, entry.version, ignored))
      wanted.insert(*folder);
  }
  int removed = 0;
  ForEachVersionFolder(folder_, [&](const std::filesystem::path& version) {
    if (wanted.contains(version) || HoldsIncoming(version)) return;
    std::error_code ignored;
    std::filesystem::remove_all(version, ignored);
    ++removed;
  });
  if (removed > 0) Log::Info("ARCHIVE", "removed " + std::to_string(removed) + " cached versions no entry uses");
  // No version folder equals the empty path, so here even a version in use may go when the cache
  // is past its bound. Those removals are logged by Trim and not counted in the result.
  Trim(folder_, settings_.maxBytes, {});
  return removed;
}

std::uint64_t ArchiveCache::CachedBytes() const {
  std::uint64_t total = 0;
  for (const CachedVersion& version : CachedVersions(folder_)) total += version.bytes;
  return total;
}

std::optional<std::string> ArchiveCache::NameFromAddress(const std::string& address, std::string& error) {
  std::string_view path = address;
  if (size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    size_t slash = path.find('/');
    // An address with a host and no path leaves nothing, so the host is never taken for a file
    // name.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  path = path.substr(0, path.find_first_of("?#"));
  // Decoded after the split, so an escaped slash does not cut the name: "a%2Fb.zip" becomes
  // "a/b.zip" and ends as "a_b". Without any slash, npos + 1 is 0 and the whole text is used.
  std::string file = PercentDecoded(path.substr(path.rfind('/') + 1));

  std::string name = file;
  // Only the last extension goes, and a dot in front is no extension: ".zip" stays ".zip".
  if (size_t dot = file.rfind('.'); dot != std::string::npos && dot > 0) name = file.substr(0, dot);
  for (char& c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.';
    if (!plain) c = '_';
  }
  // The name is tested as well as the file because cutting can make it bad: "..." passes as a file
  // but becomes "..".
  if (!IsPlainName(file) || !IsPlainName(name)) {
    error = "the address '" + address +
            "' names no archive file; it must end in a file name such as https://host/packs/male.zip";
    return std::nullopt;
  }
  return name;
}

// The host and folders of the address do not enter the path, so addresses with the same file name
// share a name folder and are told apart by version alone.
std::optional<std::filesystem::path> ArchiveCache::VersionFolder(const std::string& address, const Hash128& version,
                                                                 std::string& error) const {
  std::optional<std::string> name = NameFromAddress(address, error);
  if (!name) return std::nullopt;
  return folder_ / *name / version.ToString();
}

// Looks only for the file's presence; whether it is a readable archive shows when Request opens
// it.
bool ArchiveCache::IsVersionCached(const std::string& address, const Hash128& version) const {
  std::string ignored;
  std::optional<std::filesystem::path> folder = VersionFolder(address, version, ignored);
  std::error_code error;
  return folder && std::filesystem::is_regular_file(*folder / kArchiveFile, error);
}

ArchiveRequest ArchiveCache::Request(const std::string& address, const Hash128& version, std::uint32_t checksum,
                                     const ArchiveDownloadOptions& options) {
  ArchiveRequest request;
  request.state_ = std::make_unique<ArchiveRequest::State>();
  ArchiveRequest::State& state = *request.state_;
  state.address = address;
  state.cacheFolder = folder_;
  state.cacheBytes = settings_.maxBytes;
  state.checksum = checksum;
  state.compressed = settings_.compressed;

  std::string reason;
  std::optional<std::filesystem::path> folder = VersionFolder(address, version, reason);
  if (!folder) {
    state.Fail(ArchiveError::InvalidAddress, reason);
    return request;
  }
  state.versionFolder = *folder;
  if (IsVersionCached(address, version)) {
    if (state.OpenCached(reason)) {
      state.fromCache = true;
      Touch(state.versionFolder);
      return request;
    }
    Log::Warning("ARCHIVE", "cached archive is damaged and will be downloaded again: " + reason);
    std::error_code ignored;
    // Cleared first, since a damaged archive left here would still count as cached and would make
    // Discard keep the folder.
    std::filesystem::remove_all(state.versionFolder, ignored);
  }
  std::error_code folderError;
  std::filesystem::create_directories(state.versionFolder, folderError);
  if (folderError) {
    state.Fail(ArchiveError::Storage, "cannot create " + state.versionFolder.string() + ": " + folderError.message());
    return request;
  }
  state.download = web_.GetFile(address, state.versionFolder / kIncomingFile,
                                {.deadlineSeconds = settings_.deadlineSeconds,
                                 .maxBytes = DownloadCap(options.declaredBytes, settings_.maxBytes),
                                 .localFiles = options.localFiles});
  // The state owns the download, so the callback never outlives it.
  ArchiveRequest::State* owner = &state;
  // The raw pointer stays good when the request is moved: the move hands over the unique_ptr and
  // leaves the State at its address.
  state.download.OnDone([owner] { owner->Store(); });
  return request;
}

}  // namespace platform
