/*
 * Turns the deployment settings into the limits of each kind of download, then builds the web
 * client, the archive cache and the remote configuration with them. The latter two are handed the
 * one web client. The engine is given polls for the web client and the remote configuration, which
 * last until the destructor.
 */
#include "platform/net/net_services.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace platform {

WebClientSettings TransferSettings(const Settings& settings, std::vector<std::filesystem::path> fileFolders) {
  WebClientSettings transfers;
  transfers.connectTimeoutSeconds = settings.connectTimeoutSeconds;
  transfers.stallTimeoutSeconds = settings.stallTimeoutSeconds;
  transfers.fileFolders = std::move(fileFolders);
  return transfers;
}

TransferLimits RemoteConfigLimits(const Settings& settings) {
  return {
      .deadlineSeconds = settings.remoteConfigDeadlineSeconds, .maxBytes = kRemoteConfigMaxBytes, .localFiles = true};
}

TransferLimits DataFileLimits(const Settings& settings) {
  return {.deadlineSeconds = settings.dataFilesDeadlineSeconds, .maxBytes = kDataFileMaxBytes, .localFiles = false};
}

// The setting counts in units of kMebibyte and may be fractional; the product is rounded to the
// nearest whole byte.
ArchiveCacheSettings ArchiveSettings(const Settings& settings) {
  return {.compressed = true,
          .deadlineSeconds = settings.archiveDeadlineSeconds,
          .maxBytes = static_cast<std::uint64_t>(std::llround(settings.archiveCacheMegabytes * kMebibyte))};
}

namespace {

std::vector<std::filesystem::path> FileFolders(const std::filesystem::path& dataFolder,
                                               const std::filesystem::path& contentFolder) {
  std::vector<std::filesystem::path> folders = {dataFolder};
  if (!contentFolder.empty()) folders.push_back(contentFolder);
  return folders;
}

}  // namespace

// Members are built in their declaration order, so web_ exists before archives_ and remoteConfig_
// take it; the services are added last, when what they poll is complete.
NetServices::NetServices(Engine& engine, const Settings& settings, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& contentFolder)
    : engine_(engine),
      web_(TransferSettings(settings, FileFolders(dataFolder, contentFolder))),
      archives_(dataFolder, web_, ArchiveSettings(settings)),
      remoteConfig_(dataFolder, web_, {.address = settings.remoteConfigUrl, .limits = RemoteConfigLimits(settings)}) {
  webPoll_ = engine_.AddService("web requests", [this](const Time&) { web_.Poll(); });
  remoteConfigPoll_ = engine_.AddService("remote configuration", [this](const Time&) { remoteConfig_.Poll(); });
}

// The polling lambdas hold this, so they leave the engine before the members are destroyed.
NetServices::~NetServices() {
  engine_.RemoveService(remoteConfigPoll_);
  engine_.RemoveService(webPoll_);
}

}  // namespace platform
