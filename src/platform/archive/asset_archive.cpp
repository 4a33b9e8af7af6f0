/*
 * Opens zip files through libzip, vets every entry before handing out an archive, and reads
 * entries by name from the handle that stays open as long as the object. Open is the way in: one
 * unacceptable entry refuses the whole file, so Read and Contains work on names already checked.
 * StoreUncompressed stands apart, using a writing handle of its own to replace the file.
 */
#include "platform/archive/asset_archive.h"

#include <zip.h>

#include <algorithm>

#include "platform/log/log.h"

namespace platform {
namespace {

// zip_open leaves only a code, with no handle to ask, so an error object is built from it; the
// text is copied before zip_error_fini releases it.
std::string ZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

zip_t* OpenZip(const std::filesystem::path& file, int flags, std::string& error) {
  int code = 0;
  zip_t* handle = zip_open(file.c_str(), flags, &code);
  if (handle == nullptr) error = file.string() + " is not a readable zip archive: " + ZipError(code);
  return handle;
}

}  // namespace

// Compares whole parts between slashes: "a/../b" is refused for its second part, while "a..b/c"
// passes. After a trailing slash the last part is empty, and the loop ends once `start` passes the
// size.
bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

AssetArchive::AssetArchive(std::filesystem::path file, zip* handle, std::vector<std::string> names)
    : file_(std::move(file)), handle_(handle), names_(std::move(names)) {}

// Closes without writing anything, which suits a handle opened read-only.
AssetArchive::~AssetArchive() { zip_discard(handle_); }

std::unique_ptr<AssetArchive> AssetArchive::Open(const std::filesystem::path& file, std::string& error) {
  // ZIP_CHECKCONS asks libzip for stricter consistency checks and fails the open when they do not
  // hold.
  zip_t* handle = OpenZip(file, ZIP_RDONLY | ZIP_CHECKCONS, error);
  if (handle == nullptr) return nullptr;
  std::vector<std::string> names;
  zip_int64_t count = zip_get_num_entries(handle, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(handle, static_cast<zip_uint64_t>(i), 0);
    // A name libzip cannot give becomes empty, which IsSafeEntryName refuses.
    std::string text = name != nullptr ? name : "";
    if (!IsSafeEntryName(text)) {
      // No AssetArchive owns the handle yet, so each refusal must discard it by hand.
      zip_discard(handle);
      error = file.string() + ": entry '" + text + "' points outside its folder; archive refused";
      return nullptr;
    }
    zip_stat_t stat;
    if (zip_stat_index(handle, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
        stat.size > kMaxEntryBytes) {
      zip_discard(handle);
      error = file.string() + ": entry '" + text + "' declares " + std::to_string(stat.size) +
              " bytes, more than an entry may hold; archive refused";
      return nullptr;
    }
    names.push_back(std::move(text));
  }
  // The constructor is private, out of make_unique's reach.
  return std::unique_ptr<AssetArchive>(new AssetArchive(file, handle, std::move(names)));
}

bool AssetArchive::Contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::optional<std::string> AssetArchive::Read(std::string_view name) const {
  std::string key(name);
  zip_int64_t index = zip_name_locate(handle_, key.c_str(), 0);
  // A missing entry is an ordinary answer and is not logged, unlike one that cannot be read.
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_file_t* entry = nullptr;
  if (zip_stat_index(handle_, static_cast<zip_uint64_t>(index), 0, &stat) == 0)
    entry = zip_fopen_index(handle_, static_cast<zip_uint64_t>(index), 0);
  if (entry == nullptr) {
    Log::Error("ARCHIVE", file_.string() + ": cannot read entry '" + key + "': " + zip_strerror(handle_));
    return std::nullopt;
  }
  // Read as it comes, never past the declared size: the directory's size is
  // only a claim until the bytes are there.
  std::string bytes;
  char chunk[1 << 16];
  zip_int64_t read = 0;
  // Going on at exactly the declared size lets one more read find the end or an excess. With 100
  // bytes declared, a first chunk of 65536 stops the loop, and the size test below refuses the
  // entry.
  while (bytes.size() <= stat.size && (read = zip_fread(entry, chunk, sizeof chunk)) > 0)
    bytes.append(chunk, static_cast<std::size_t>(read));
  zip_fclose(entry);
  if (read < 0 || bytes.size() != stat.size) {
    Log::Error("ARCHIVE", file_.string() + ": entry '" + key + "' is damaged");
    return std::nullopt;
  }
  return bytes;
}

std::string StoreUncompressed(const std::filesystem::path& file) {
  std::string error;
  zip_t* handle = OpenZip(file, 0, error);
  if (handle == nullptr) return error;
  zip_int64_t count = zip_get_num_entries(handle, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Only notes the change; the entries are rewritten by zip_close.
    if (zip_set_file_compression(handle, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0) != 0) {
      error = file.string() + ": " + zip_strerror(handle);
      zip_discard(handle);
      return error;
    }
  }
  // libzip writes the new archive beside the old one and renames it into place.
  if (zip_close(handle) != 0) {
    error = file.string() + ": cannot rewrite uncompressed: " + zip_strerror(handle);
    // A failed zip_close leaves the handle open, so it still has to be released.
    zip_discard(handle);
  }
  return error;
}

}  // namespace platform
