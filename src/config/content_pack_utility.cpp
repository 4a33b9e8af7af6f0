/*
 * Keeps the archive cache, the pack list and the shipped folder in one record per run, and fetches
 * packs through them. A cache must be attached before a version query, a compression change or a
 * download, because Cache() throws without one; IsCachingReady and UsePackList accept its absence.
 * A download takes its declared size from the list last given to UsePackList.
 */
#include "config/content_pack_utility.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/net/web_client.h"

namespace {

constexpr std::string_view kModule = "CONTENT";
// Frames between two completion tests.
constexpr int kFramesBetweenTests = 3;

struct PackCacheRunState {
  // Borrowed, not owned: whoever attached it must detach it before destroying it.
  platform::ArchiveCache* cache = nullptr;
  std::string localPath;
  AssetInfoForModelWrapper packList;  // the list in force
  std::filesystem::path shippedFolder;
};

PackCacheRunState& RunState() { return platform::RunContext::Get<PackCacheRunState>(); }

}  // namespace

void ContentPackUtility::Attach(platform::ArchiveCache* cache) {
  RunState().cache = cache;
  RunState().localPath = cache != nullptr ? cache->Folder().string() : std::string();
}

const std::string& ContentPackUtility::localPath() { return RunState().localPath; }

platform::ArchiveCache& ContentPackUtility::Cache() {
  platform::ArchiveCache* cache = RunState().cache;
  if (cache == nullptr) throw std::logic_error("ContentPackUtility: no archive cache is attached");
  return *cache;
}

void ContentPackUtility::ShipPacksFrom(std::filesystem::path folder) { RunState().shippedFolder = std::move(folder); }

bool ContentPackUtility::IsShippedPack(const std::string& url) {
  const std::filesystem::path& folder = RunState().shippedFolder;
  const std::optional<std::filesystem::path> file = platform::FileOfAddress(url);
  if (folder.empty() || !file) return false;
  std::error_code error;
  // Both paths are made canonical first, so that links and ".." steps are resolved before they are
  // compared. With the folder /g/packs, the file /g/packs/../x becomes /g/x, whose relative path
  // ../x is refused; the folder itself gives "." and is refused too.
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(*file, error);
  if (error) return false;
  const std::filesystem::path relative = resolved.lexically_relative(base);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool ContentPackUtility::IsCachingReady() {
  platform::ArchiveCache* cache = RunState().cache;
  return cache != nullptr && cache->IsReady();
}

bool ContentPackUtility::IsVersionCached(const std::string& url, const platform::Hash128& hash128) {
  return Cache().IsVersionCached(url, hash128);
}

void ContentPackUtility::SetCompressed(bool compressed) { Cache().SetCompressed(compressed); }

void ContentPackUtility::UsePackList(const AssetInfoForModelWrapper& list) {
  RunState().packList = list;
  // The list is stored even when the cache is not ready, so later downloads still find their
  // sizes; only the removal is skipped.
  if (!IsCachingReady()) return;
  std::vector<platform::ArchiveVersion> inUse;
  for (const AssetInfoForModel& entry : list.assetInfoForModels) {
    // An entry whose hash does not parse names no version, so it adds nothing to the versions in
    // use.
    if (std::optional<platform::Hash128> version = platform::Hash128::TryParse(entry.assetBundleHash))
      inUse.push_back({entry.assetBundleUrl, *version});
  }
  Cache().RemoveUnused(inUse);
}

// The address and hash are taken by value because the routine goes on after the call returns, and
// references could dangle across its waits.
platform::Routine ContentPackUtility::downloadContentPack(std::string url, platform::Hash128 hash128, Progress progress,
                                                          DownloadDone onDownloadDone) {
  platform::MyDebug::Log("Content pack: " + url);
  const auto& packs = RunState().packList.assetInfoForModels;
  const auto listed = std::find_if(packs.begin(), packs.end(), [&](const AssetInfoForModel& entry) {
    return entry.assetBundleUrl == url && platform::Hash128::TryParse(entry.assetBundleHash) == hash128;
  });
  // An unlisted pack or a negative size counts as 0; a negative number would become huge in the
  // unsigned cast below. `listed` must not be used after the first wait, since UsePackList may
  // have replaced the list by then.
  const std::int64_t megabytes = listed == packs.end() ? 0 : std::max(listed->sizeInMB, 0);
  // Held by the routine: stopping it early cancels the transfer.
  platform::ArchiveRequest request =
      Cache().Request(url, hash128, 0,
                      {.declaredBytes = static_cast<std::uint64_t>(megabytes) * platform::kMebibyte,
                       .localFiles = IsShippedPack(url)});
  while (!request.IsDone()) {
    co_await platform::WaitFrames(kFramesBetweenTests);
    // Asked again because the request may have finished during the wait, and a finished one
    // reports no more progress.
    if (progress && !request.IsDone()) progress(static_cast<float>(request.Progress()));
  }
  co_await platform::NextFrame();
  if (!request.Succeeded()) {
    platform::Log::Error(kModule, "content pack " + url + " failed: " + request.ErrorText());
    if (onDownloadDone) onDownloadDone(false, nullptr);
  } else if (onDownloadDone) {
    onDownloadDone(true, request.Archive());
  }
}
