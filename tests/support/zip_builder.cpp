/*
 * Builds zip archives with libzip by way of a file in a temporary directory, makes repeatable data
 * that does not compress, and reads back the compression method recorded for an archive's entries.
 * Building fails with an exception, while the check answers false for a file it cannot open.
 */
#include "support/zip_builder.h"

#include <zip.h>

#include <cstdint>
#include <stdexcept>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace testsupport {

std::string MakeZip(const std::vector<ZipEntry>& entries, bool compressed) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "made.zip";
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) throw std::runtime_error("cannot create a test zip");
  for (const ZipEntry& entry : entries) {
    // The last argument, 0, leaves the bytes owned by `entries`. libzip reads them at zip_close,
    // so they must stay alive and unmoved until then.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + entry.name + " to a test zip");
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             0);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write a test zip");
  return ReadText(file);
}

std::string Incompressible(std::size_t size) {
  std::string bytes(size, '\0');
  // The xorshift steps below would keep a zero state at zero for ever, so the seed must not be 0.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    byte = static_cast<char>(state >> 56);
  }
  return bytes;
}

bool AllEntriesStored(const std::filesystem::path& file) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return false;
  // An archive without entries therefore counts as stored.
  bool stored = true;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    stored = stored && stat.comp_method == ZIP_CM_STORE;
  }
  zip_discard(archive);
  return stored;
}

}  // namespace testsupport
