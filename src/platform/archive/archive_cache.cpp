#include "platform/archive/archive_cache.h"

#include <cstdio>

#include "platform/archive/crc32.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kArchiveFile = "archive.zip";
// A download lands here and becomes kArchiveFile only once checked, so a
// version folder holding kArchiveFile always holds a good archive.
constexpr const char* kIncomingFile = "incoming.zip";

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

bool IsPlainName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

std::string Hex32(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", value);
  return text;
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
  }
  return out << "?";
}

// --- ArchiveRequest ---

struct ArchiveRequest::State {
  std::string address;
  std::filesystem::path versionFolder;
  std::uint32_t checksum = 0;
  bool compressed = true;

  WebRequest download;
  bool done = false;
  bool fromCache = false;
  ArchiveError error = ArchiveError::None;
  long status = 0;
  std::string errorText;
  std::shared_ptr<AssetArchive> archive;

  ~State() {
    if (done || versionFolder.empty()) return;
    download.Cancel();  // dropped mid-download: leave no trace of this version
    Discard();
  }

  void Fail(ArchiveError kind, const std::string& reason) {
    done = true;
    error = kind;
    errorText = "asset archive " + address + ": " + reason;
  }

  // Opens the cached file; false (and the reason) when it is not a good archive.
  bool OpenCached(std::string& reason) {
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
    if (!std::filesystem::exists(versionFolder / kArchiveFile, ignored)) {
      std::filesystem::remove_all(versionFolder, ignored);
      std::filesystem::remove(versionFolder.parent_path(), ignored);  // only when empty
    }
  }

  void Store() {
    status = download.StatusCode();
    if (!download.Succeeded()) {
      Fail(download.Error() == WebError::Http ? ArchiveError::Http : ArchiveError::Network, download.ErrorText());
    } else {
      CheckAndKeep();
    }
    if (error != ArchiveError::None) Discard();
  }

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
    if (!AssetArchive::Open(incoming, reason)) return Fail(ArchiveError::InvalidArchive, reason);
    if (!compressed) {
      reason = StoreUncompressed(incoming);
      if (!reason.empty()) return Fail(ArchiveError::Storage, reason);
    }
    std::error_code renameError;
    std::filesystem::rename(incoming, versionFolder / kArchiveFile, renameError);
    if (renameError) return Fail(ArchiveError::Storage, "cannot store in " + versionFolder.string());
    if (!OpenCached(reason)) Fail(ArchiveError::Storage, reason);
  }
};

ArchiveRequest::ArchiveRequest() = default;
ArchiveRequest::~ArchiveRequest() = default;
ArchiveRequest::ArchiveRequest(ArchiveRequest&&) noexcept = default;
ArchiveRequest& ArchiveRequest::operator=(ArchiveRequest&&) noexcept = default;

namespace {
const std::string kNoText;
}

bool ArchiveRequest::IsDone() const { return state_ && state_->done; }
bool ArchiveRequest::Succeeded() const { return IsDone() && state_->error == ArchiveError::None; }
double ArchiveRequest::Progress() const {
  if (!state_) return 0;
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
  if (!ready_) Log::Error("ARCHIVE", "cannot create the archive cache " + folder_.string() + ": " + error.message());
}

std::optional<std::string> ArchiveCache::NameFromAddress(const std::string& address, std::string& error) {
  std::string_view path = address;
  if (size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  path = path.substr(0, path.find_first_of("?#"));
  std::string file = PercentDecoded(path.substr(path.rfind('/') + 1));

  std::string name = file;
  if (size_t dot = file.rfind('.'); dot != std::string::npos && dot > 0) name = file.substr(0, dot);
  for (char& c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.';
    if (!plain) c = '_';
  }
  if (!IsPlainName(file) || !IsPlainName(name)) {
    error = "the address '" + address +
            "' names no archive file; it must end in a file name such as https://host/packs/male.zip";
    return std::nullopt;
  }
  return name;
}

std::optional<std::filesystem::path> ArchiveCache::VersionFolder(const std::string& address, const Hash128& version,
                                                                 std::string& error) const {
  std::optional<std::string> name = NameFromAddress(address, error);
  if (!name) return std::nullopt;
  return folder_ / *name / version.ToString();
}

bool ArchiveCache::IsVersionCached(const std::string& address, const Hash128& version) const {
  std::string ignored;
  std::optional<std::filesystem::path> folder = VersionFolder(address, version, ignored);
  std::error_code error;
  return folder && std::filesystem::is_regular_file(*folder / kArchiveFile, error);
}

ArchiveRequest ArchiveCache::Request(const std::string& address, const Hash128& version, std::uint32_t checksum) {
  ArchiveRequest request;
  request.state_ = std::make_unique<ArchiveRequest::State>();
  ArchiveRequest::State& state = *request.state_;
  state.address = address;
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
      return request;
    }
    Log::Warning("ARCHIVE", "cached archive is damaged and will be downloaded again: " + reason);
    std::error_code ignored;
    std::filesystem::remove_all(state.versionFolder, ignored);
  }
  std::error_code folderError;
  std::filesystem::create_directories(state.versionFolder, folderError);
  if (folderError) {
    state.Fail(ArchiveError::Storage, "cannot create " + state.versionFolder.string() + ": " + folderError.message());
    return request;
  }
  state.download = web_.GetFile(address, state.versionFolder / kIncomingFile);
  // The state owns the download, so the callback never outlives it.
  ArchiveRequest::State* owner = &state;
  state.download.OnDone([owner] { owner->Store(); });
  return request;
}

}  // namespace platform
