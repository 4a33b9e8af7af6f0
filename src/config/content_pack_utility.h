#pragma once
// The downloadable model archives ("content packs"): one per model and
// platform, named by its address and versioned by a 128-bit hash. They live
// in the engine's archive cache under "_AppCache" in the data folder; a
// version already there is served from disk without any request, so a model
// downloaded once is there again after a restart.
//
// The game run attaches its cache (part of the run's state); until then the
// cache reads as not ready. The loading sequence hands over the pack list in
// force: a download is capped by the size the list declares for it, and
// cached versions the list no longer names are removed. Pack addresses are
// remote values, so they must be http or https, except a file:// address
// inside the folder of the packs shipped with the game (the installed
// content's packs/), which is the deployment's own.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "config/model_records.h"
#include "platform/archive/archive_cache.h"
#include "platform/routine/routine.h"

class ContentPackUtility {
 public:
  ContentPackUtility() = delete;

  // The folder of the pack cache; empty while none is attached.
  static const std::string& localPath();

  // The cache every pack goes through; nullptr detaches it.
  static void Attach(platform::ArchiveCache* cache);

  // The folder of the packs shipped with the game; empty: none.
  static void ShipPacksFrom(std::filesystem::path folder);
  // Whether the address is a file:// address inside that folder.
  static bool IsShippedPack(const std::string& url);

  static bool IsCachingReady();
  static bool IsVersionCached(const std::string& url, const platform::Hash128& hash128);
  // Off: packs are stored uncompressed, so reading their parts costs no inflating.
  static void SetCompressed(bool compressed);
  // The pack list in force; with a cache attached, the versions it does not
  // name are removed from it.
  static void UsePackList(const AssetInfoForModelWrapper& list);

  using Progress = std::function<void(float)>;
  using DownloadDone = std::function<void(bool, std::shared_ptr<platform::AssetArchive>)>;

  // Fetches the pack: from the cache when that version is there, else from
  // the address. Completion is tested when the routine starts and then every
  // third frame after (frames 1, 4, 7 …); each time it has not completed,
  // `progress` (may be empty) hears the fraction received. Once completed,
  // a frame later, `onDownloadDone` hears (true, pack) or (false, nullptr),
  // once, and `progress` is never called again. No checksum is asked for.
  // Stopping the routine cancels the download.
  static platform::Routine downloadContentPack(std::string url, platform::Hash128 hash128, Progress progress,
                                               DownloadDone onDownloadDone);

 private:
  static platform::ArchiveCache& Cache();
};
