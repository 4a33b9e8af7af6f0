#include "config/content_pack_utility.h"

#include <stdexcept>

#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"

namespace {

constexpr std::string_view kModule = "CONTENT";
// Frames between two completion tests.
constexpr int kFramesBetweenTests = 3;

struct PackCacheRunState {
  platform::ArchiveCache* cache = nullptr;
  std::string localPath;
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

bool ContentPackUtility::IsCachingReady() {
  platform::ArchiveCache* cache = RunState().cache;
  return cache != nullptr && cache->IsReady();
}

bool ContentPackUtility::IsVersionCached(const std::string& url, const platform::Hash128& hash128) {
  return Cache().IsVersionCached(url, hash128);
}

void ContentPackUtility::SetCompressed(bool compressed) { Cache().SetCompressed(compressed); }

platform::Routine ContentPackUtility::downloadContentPack(std::string url, platform::Hash128 hash128, Progress progress,
                                                          DownloadDone onDownloadDone) {
  platform::MyDebug::Log("Content pack: " + url);
  // Held by the routine: stopping it early cancels the transfer.
  platform::ArchiveRequest request = Cache().Request(url, hash128, 0);
  while (!request.IsDone()) {
    co_await platform::WaitFrames(kFramesBetweenTests);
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
