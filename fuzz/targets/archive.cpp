// Archives: a downloaded zip read entry by entry, rewritten uncompressed and
// read again, as the archive cache does; and the addresses and versions the
// remote content list names them by.
#include <fstream>

#include "fuzz_targets.h"
#include "platform/archive/archive_cache.h"
#include "platform/archive/asset_archive.h"
#include "platform/archive/hash128.h"

namespace fuzz {

namespace {

// Whether the archive opened, as the cache checks a download.
bool ReadEveryEntry(const std::filesystem::path& file) {
  std::string error;
  const auto archive = platform::AssetArchive::Open(file, error);
  if (!archive) return false;
  for (const std::string& name : archive->EntryNames()) {
    if (!platform::IsSafeEntryName(name)) __builtin_trap();  // Open refuses such archives
    (void)archive->Read(name);
  }
  return true;
}

}  // namespace

void Archive(Input input) {
  BeginInput();
  if (!input.empty() && input[0] == '@') {
    const std::string text(Text(input.subspan(1)));
    std::string error;
    (void)platform::ArchiveCache::NameFromAddress(text, error);
    (void)platform::Hash128::TryParse(text);
    return;
  }
  const std::filesystem::path file = ScratchFolder() / "archive.zip";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  // Only an archive that opened is rewritten, as in the cache.
  if (ReadEveryEntry(file) && platform::StoreUncompressed(file).empty()) ReadEveryEntry(file);
}

}  // namespace fuzz
