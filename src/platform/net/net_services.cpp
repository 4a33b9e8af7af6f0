#include "platform/net/net_services.h"

#include "platform/engine/engine.h"

namespace platform {

WebClientSettings TransferSettings(const Settings& settings) {
  return WebClientSettings{.connectTimeoutSeconds = settings.connectTimeoutSeconds,
                           .stallTimeoutSeconds = settings.stallTimeoutSeconds};
}

NetServices::NetServices(Engine& engine, const Settings& settings, const std::filesystem::path& dataFolder)
    : engine_(engine),
      web_(TransferSettings(settings)),
      archives_(dataFolder, web_),
      remoteConfig_(dataFolder, web_, {.address = settings.remoteConfigUrl}) {
  webPoll_ = engine_.AddService("web requests", [this](const Time&) { web_.Poll(); });
  remoteConfigPoll_ = engine_.AddService("remote configuration", [this](const Time&) { remoteConfig_.Poll(); });
}

NetServices::~NetServices() {
  engine_.RemoveService(remoteConfigPoll_);
  engine_.RemoveService(webPoll_);
}

}  // namespace platform
