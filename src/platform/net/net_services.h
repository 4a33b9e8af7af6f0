#pragma once
// The engine's network-backed services, built from the deployment settings:
// web requests, the asset-archive cache and the remote-configuration client.
// While it lives, the engine polls them every frame in its services step
// (transfers first, so a task finished by a transfer is seen in the same
// frame). Construct it after the engine and let it go before.

#include <cstdint>
#include <filesystem>

#include "platform/archive/archive_cache.h"
#include "platform/net/web_client.h"
#include "platform/remote_config/remote_config.h"
#include "platform/settings/settings.h"

namespace platform {

class Engine;

// What each kind of download may take: a remote configuration and a data
// file are small texts; an archive is capped by its declared size.
inline constexpr std::uint64_t kRemoteConfigMaxBytes = kMebibyte;
inline constexpr std::uint64_t kDataFileMaxBytes = kMebibyte;

// file:// addresses are read inside `fileFolders` only.
WebClientSettings TransferSettings(const Settings& settings, std::vector<std::filesystem::path> fileFolders = {});
// The remote configuration's address is the deployment's own: it may be a
// local file.
TransferLimits RemoteConfigLimits(const Settings& settings);
// A data file's address comes from a remote value: http and https only. The
// deadline is the budget of all data files together.
TransferLimits DataFileLimits(const Settings& settings);
ArchiveCacheSettings ArchiveSettings(const Settings& settings);

class NetServices {
 public:
  // file:// addresses are read only inside the data folder and, when given,
  // the content folder.
  NetServices(Engine& engine, const Settings& settings, const std::filesystem::path& dataFolder,
              const std::filesystem::path& contentFolder = {});
  ~NetServices();
  NetServices(const NetServices&) = delete;
  NetServices& operator=(const NetServices&) = delete;

  WebClient& web() { return web_; }
  ArchiveCache& archives() { return archives_; }
  RemoteConfig& remoteConfig() { return remoteConfig_; }

 private:
  Engine& engine_;
  WebClient web_;
  ArchiveCache archives_;
  RemoteConfig remoteConfig_;
  std::uint64_t webPoll_ = 0;
  std::uint64_t remoteConfigPoll_ = 0;
};

}  // namespace platform
