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

WebClientSettings TransferSettings(const Settings& settings);

class NetServices {
 public:
  NetServices(Engine& engine, const Settings& settings, const std::filesystem::path& dataFolder);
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
